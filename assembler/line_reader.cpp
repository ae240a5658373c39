#include "line_reader.h"

#include <cstring>

namespace okra {

namespace {
constexpr std::size_t block_size = 1 << 18;
constexpr char carriage_return = 13;
constexpr char end_of_file_mark = 26;
} // namespace

LineReader::LineReader(ByteSource& source) : source_(source), buffer_(block_size) {}

bool LineReader::refill() {
    position_ = 0;
    end_ = source_.read(buffer_.data(), buffer_.size());
    if (end_ == 0)
        finished_ = true;
    return end_ != 0;
}

bool LineReader::next(std::string_view& line) {
    std::size_t length = 0;
    bool newline = false;
    while (length < max_read && !finished_) {
        if (position_ == end_ && !refill())
            break;
        char c = buffer_[position_++];
        if (c == carriage_return)
            continue;
        if (c == end_of_file_mark) {
            finished_ = true;
            break;
        }
        line_[length++] = c;
        if (c == '\n') {
            newline = true;
            break;
        }
    }
    if (length == 0 && finished_)
        return false;
    std::size_t text_length = newline ? length - 1 : length;
    // The line is a C string to the rest of the assembler: a NUL ends it.
    const void* nul = std::memchr(line_.data(), 0, text_length);
    if (nul != nullptr)
        text_length = static_cast<std::size_t>(static_cast<const char*>(nul) - line_.data());
    line = std::string_view(line_.data(), text_length);
    return true;
}

} // namespace okra
