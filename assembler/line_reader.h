// Source lines as the assembler reads them: text mode (carriage returns dropped, Ctrl-Z ends
// the file) and at most 126 characters per read, the newline included.
#pragma once

#include "host.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace okra {

class LineReader {
  public:
    static constexpr std::size_t max_read = 126;
    // Bytes readable from the start of every line handed out, whatever its length: the
    // scanners that follow read whole windows and mask off what lies past the line.
    static constexpr std::size_t readable = 128;

    static constexpr std::size_t block_size = 1 << 18;

    // `buffer` is the reader's block store; one buffer can serve many files in turn.
    LineReader(ByteSource& source, std::vector<char>& buffer);
    // The next line without its newline, cut at a NUL byte; false at the end of the file.
    bool next(std::string_view& line) {
        // Inline, the most common case: the line ends in the window whose marks are at hand.
        std::size_t at = position_;
        if (at >= marks_at_ && at - marks_at_ < window_size && !finished_ &&
            end_ - at >= quick_room) {
            std::uint64_t found = marks_ & (~std::uint64_t{0} << (at - marks_at_));
            if (found != 0) {
                std::size_t end = marks_at_ + static_cast<std::size_t>(std::countr_zero(found));
                if (block_[end] == '\n') {
                    line = std::string_view(block_ + at, end - at);
                    position_ = end + 1;
                    return true;
                }
            }
        }
        return next_with_care(line);
    }
    // True once the file has ended, at its end or at a Ctrl-Z.
    bool finished() const { return finished_; }
    // Source bytes taken so far, carriage returns and newlines included.
    std::uint64_t consumed() const { return taken_ + position_; }
    // Moves on `count` source bytes, as reading the lines they hold would; false when the
    // file ends first.
    bool skip(std::uint64_t count);

  private:
    // Room after a line's start for the quick way: its longest read and a window past it.
    static constexpr std::size_t quick_room = 192;
    static constexpr std::size_t no_marks = ~std::size_t{0};

    static constexpr std::size_t window_size = 64;

    bool refill();
    bool next_with_care(std::string_view& line);
    // Bit i set when byte `offset` + i of the block ends or changes a line (newline, carriage
    // return, Ctrl-Z, NUL). The window's 64 bytes must lie in the block.
    std::uint64_t marks(std::size_t offset);

    ByteSource& source_;
    std::vector<char>& buffer_;
    const char* block_ = nullptr; // the bytes being scanned: the buffer or the source's own
    std::size_t position_ = 0;
    std::uint64_t taken_ = 0; // bytes of the blocks before this one
    std::size_t end_ = 0;
    bool finished_ = false;
    std::size_t marks_at_ = no_marks; // the window `marks_` belongs to
    std::uint64_t marks_ = 0;
    std::array<char, readable> line_{};
};

} // namespace okra
