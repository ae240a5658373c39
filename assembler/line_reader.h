// Source lines as the assembler reads them: text mode (carriage returns dropped, Ctrl-Z ends
// the file) and at most 126 characters per read, the newline included.
#pragma once

#include "host.h"

#include <array>
#include <string_view>
#include <vector>

namespace okra {

class LineReader {
  public:
    static constexpr std::size_t max_read = 126;

    static constexpr std::size_t block_size = 1 << 18;

    // `buffer` is the reader's block store; one buffer can serve many files in turn.
    LineReader(ByteSource& source, std::vector<char>& buffer);
    // The next line without its newline, cut at a NUL byte; false at the end of the file.
    bool next(std::string_view& line);

  private:
    bool refill();

    ByteSource& source_;
    std::vector<char>& buffer_;
    const char* block_ = nullptr; // the bytes being scanned: the buffer or the source's own
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool finished_ = false;
    bool plain_ = false; // the buffer holds no carriage return, Ctrl-Z or NUL
    std::array<char, max_read> line_{};
};

} // namespace okra
