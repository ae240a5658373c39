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
    struct Run {
        std::uint64_t first_byte = 0; // of the repeatable lines' bytes in the store
        std::uint64_t bytes = 0;      // they emitted, one after the other from `location`
        std::uint64_t source = 0;     // source bytes they took, newlines included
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

    // Pass 2: the runs of source file `file_index` (1-based), in order.
    std::span<const Run> runs(std::uint32_t file_index) const;
    std::span<const std::uint8_t> bytes(const Run& run) const {
        return {bytes_.data() + run.first_byte, run.bytes};
    }

  private:
    std::vector<Run, LargeAllocator<Run>> runs_;
    std::vector<std::size_t> file_starts_; // index of each file's first run
    std::vector<std::uint8_t, LargeAllocator<std::uint8_t>> bytes_;
};

} // namespace okra
