// Pass 1 keeps what each line produced; pass 2 without a listing repeats, a run of lines at a
// time, the lines whose result cannot differ instead of reading, splitting, evaluating and
// encoding them again.
#pragma once

#include "large_allocator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace okra {

class LineReplay {
  public:
    // Lines in a row of one source file: first `lines` that pass 2 may repeat, then `again`
    // lines that it assembles again.
    // In 24 bytes: a long source has hundreds of thousands, and every page of them is a page
    // the kernel must clear first.
    struct Run {
        std::uint32_t bytes = 0;  // they emitted, one after the other from `location`
        std::uint32_t source = 0; // source bytes they took, newlines included
        std::uint32_t lines = 0;
        std::uint32_t labels = 0; // labels they defined, each at its line's start
        std::uint32_t again = 0;
        std::uint16_t location = 0; // where the first of them started in pass 1
    };

    // A replay needs every byte of the line on record, so longer lines are assembled again.
    static constexpr std::size_t max_bytes = 64;

    // Pass 1, before the first line of each source file.
    void start_file();
    // Pass 1, once per line in order: the line that started at `location` emitted `bytes`
    // and took `source` bytes of its file. A line that is not `replayable` is assembled again.
    void record(bool replayable, bool label, std::uint16_t location,
                std::span<const std::uint8_t> bytes, std::uint64_t source);
    // Room for a source of `bytes` more bytes, so that pass 1 seldom copies the records.
    void expect(std::size_t bytes);

    // Pass 2: the runs of source file `file_index` (1-based), in order, and the bytes of their
    // repeatable lines, run after run.
    std::span<const Run> runs(std::uint32_t file_index) const;
    std::span<const std::uint8_t> bytes(std::uint32_t file_index) const;

  private:
    std::vector<Run, LargeAllocator<Run>> runs_;
    struct FileStart {
        std::size_t run;  // index of the file's first run
        std::size_t byte; // of its first byte in the store
    };
    std::vector<FileStart> file_starts_;
    // File `file_index`'s part of `all`, whose file starts are `start` of file_starts_.
    template <typename Vector>
    std::span<const typename Vector::value_type>
    file_part(const Vector& all, std::size_t FileStart::*start, std::uint32_t file_index) const;
    std::vector<std::uint8_t, LargeAllocator<std::uint8_t>> bytes_;
};

} // namespace okra
