/*
 * Splits a byte source into text-mode lines of at most 126 bytes. It scans in place when the
 * source offers its whole contents, and otherwise reads blocks into a caller-owned buffer. refill
 * moves to the next block and adds the used-up block's length to taken_. next_with_care first
 * tries a quick path that finds the line's end from per-window marks. Otherwise it copies byte by
 * byte into line_, dropping carriage returns, stopping at Ctrl-Z and cutting at NUL. marks caches
 * one window in marks_ and marks_at_, which refill resets.
 */
#include "line_reader.h"

#include "byte_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace okra {

namespace {

constexpr char carriage_return = 13;
constexpr char end_of_file_mark = 26;

using Window = ByteWindow<64>;

} // namespace

LineReader::LineReader(ByteSource& source, std::vector<char>& buffer)
    : source_(source), buffer_(buffer) {}

bool LineReader::refill() {
    taken_ += end_;
    position_ = 0;
    // contents() is asked for only before the first block; once block_ points into it, the next
    // refill takes the middle branch and reports the end.
    std::string_view whole = block_ == nullptr ? source_.contents() : std::string_view();
    if (!whole.empty()) {
        // Bytes already in memory are scanned where they lie: one block, no copy.
        block_ = whole.data();
        end_ = whole.size();
    } else if (block_ != nullptr && block_ != buffer_.data()) {
        end_ = 0;
    } else {
        if (buffer_.size() < block_size)
            buffer_.resize(block_size);
        block_ = buffer_.data();
        end_ = source_.read(buffer_.data(), buffer_.size());
    }
    if (end_ == 0)
        finished_ = true;
    // The cached marks describe the old block; no_marks is larger than any window offset, so the
    // inline test in next fails until marks runs again.
    marks_at_ = no_marks;
    return end_ != 0;
}

bool LineReader::skip(std::uint64_t count) {
    while (count != 0) {
        // Refills only when the block is used up; a file already finished ends the skip without
        // another read.
        if (position_ == end_ && (finished_ || !refill()))
            return false;
        std::size_t step =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, end_ - position_));
        position_ += step;
        count -= step;
    }
    return true;
}

std::uint64_t LineReader::marks(std::size_t offset) {
    if (offset != marks_at_) {
        Window window(block_ + offset);
        marks_ = window.equal('\n', carriage_return, end_of_file_mark, '\0');
        marks_at_ = offset;
    }
    return marks_;
}

bool LineReader::next_with_care(std::string_view& line) {
    // Most lines lie whole in the block and hold no byte that needs care but their newline:
    // they are handed out in place, found from the marks of the block's 64-byte windows.
    static_assert(quick_room >= max_read + Window::size && quick_room >= readable);
    static_assert(Window::size == window_size);
    // With quick_room bytes left, the window scan and the 128 readable bytes after the line's
    // start stay inside the block, so no bounds test is needed.
    if (!finished_ && end_ - position_ >= quick_room) {
        std::size_t limit = position_ + max_read;
        std::size_t at = position_;
        for (;;) {
            // For at 70, window is 64 and the mask keeps only marks from offset 6 on, dropping
            // bytes before the line's start.
            std::size_t window = at - at % Window::size;
            std::uint64_t found = marks(window) & bits_from(at - window);
            if (found != 0) {
                at = window + static_cast<std::size_t>(std::countr_zero(found));
                break;
            }
            at = window + Window::size;
            if (at >= limit)
                break;
        }
        const char* start = block_ + position_;
        // No mark within max_read bytes: 126 bytes go out as one read, and the rest of the line
        // comes on the next call.
        if (at >= limit) {
            line = std::string_view(start, max_read);
            position_ = limit;
            return true;
        }
        // A carriage return, Ctrl-Z or NUL came first; the byte loop below handles the line from
        // its start.
        if (block_[at] == '\n') {
            line = std::string_view(start, at - position_);
            position_ = at + 1;
            return true;
        }
    }

    std::size_t length = 0;
    bool newline = false;
    while (length < max_read && !finished_) {
        if (position_ == end_ && !refill())
            break;
        // position_ moves past each byte, so a read cut at max_read resumes mid-line on the next
        // call.
        char c = block_[position_++];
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
    // An end or Ctrl-Z with nothing read ends the file; a last line without a newline is still
    // returned.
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
