#include "line_reader.h"

#include "byte_search.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace okra {

namespace {

constexpr char carriage_return = 13;
constexpr char end_of_file_mark = 26;

// Bytes that end or change a line: newline, carriage return, Ctrl-Z and NUL.
constexpr std::array<bool, 256> special = [] {
    std::array<bool, 256> table{};
    table['\n'] = table[carriage_return] = table[end_of_file_mark] = table[0] = true;
    return table;
}();

// Index of the first special byte among the first `limit`, or `limit`; eight bytes at a time.
std::size_t find_special(const char* start, std::size_t limit) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= limit; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, start + i, 8);
            using namespace byte_search;
            std::uint64_t found = zero_bytes(word) | bytes_equal(word, '\n') |
                                  bytes_equal(word, carriage_return) |
                                  bytes_equal(word, end_of_file_mark);
            if (found != 0)
                return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
        }
    }
    while (i < limit && !special[static_cast<unsigned char>(start[i])])
        ++i;
    return i;
}

// Special bytes other than newline among `count` (at most 255, so the byte-wide sum cannot wrap
// to 0). Summing in a byte keeps the loop in the compiler's vector code.
template <std::size_t count> unsigned char count_special(const char* start) {
    static_assert(count <= 255);
    unsigned char found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = start[i];
        found +=
            static_cast<unsigned char>((c == carriage_return) + (c == end_of_file_mark) + (c == 0));
    }
    return found;
}

// True when no byte of the block needs care but newlines. One pass over the block instead of
// a memchr pass per byte value: on a large source the scan waits on memory, not on compares.
bool is_plain(const char* block, std::size_t size) {
    constexpr std::size_t chunk = 240;
    std::size_t at = 0;
    for (; at + chunk <= size; at += chunk)
        if (count_special<chunk>(block + at) != 0)
            return false;
    for (; at < size; ++at)
        if (block[at] == carriage_return || block[at] == end_of_file_mark || block[at] == 0)
            return false;
    return true;
}

} // namespace

LineReader::LineReader(ByteSource& source, std::vector<char>& buffer)
    : source_(source), buffer_(buffer) {}

bool LineReader::refill() {
    position_ = 0;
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
    // Most blocks hold no byte that needs care but newlines; then a line ends at the next one.
    plain_ = is_plain(block_, end_);
    return end_ != 0;
}

bool LineReader::next(std::string_view& line) {
    // Most lines lie whole in the buffer and hold no special byte but their newline: hand
    // them out in place.
    if (!finished_ && end_ - position_ > max_read) {
        const char* start = block_ + position_;
        std::size_t i = max_read;
        if (plain_) {
            i = find_byte(start, max_read, '\n');
        } else {
            i = find_special(start, max_read);
        }
        if (i == max_read || start[i] == '\n') {
            line = std::string_view(start, i);
            position_ += i == max_read ? i : i + 1;
            return true;
        }
    }

    std::size_t length = 0;
    bool newline = false;
    while (length < max_read && !finished_) {
        if (position_ == end_ && !refill())
            break;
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
