#include "output_buffer.h"

#include <array>
#include <charconv>

namespace okra {

namespace {
constexpr char lower_digits[] = "0123456789abcdef";
constexpr char upper_digits[] = "0123456789ABCDEF";
} // namespace

OutputBuffer::OutputBuffer(ByteSink& sink) : sink_(sink) {
    buffer_.reserve(flush_size + 256);
}

OutputBuffer::~OutputBuffer() {
    flush();
}

void OutputBuffer::put(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= flush_size)
        flush();
}

void OutputBuffer::blanks(int count) {
    if (count > 0)
        buffer_.append(static_cast<std::size_t>(count), ' ');
}

void OutputBuffer::decimal_zero_padded(long value, int width) {
    char digits[24];
    bool negative = value < 0;
    auto result = std::to_chars(digits, digits + sizeof digits, negative ? -value : value);
    int length = static_cast<int>(result.ptr - digits);
    if (negative) {
        put('-');
        --width;
    }
    for (int i = length; i < width; ++i)
        buffer_.push_back('0');
    put(std::string_view(digits, static_cast<std::size_t>(length)));
}

void OutputBuffer::decimal_right(long value, int width) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    int length = static_cast<int>(result.ptr - digits);
    blanks(width - length);
    put(std::string_view(digits, static_cast<std::size_t>(length)));
}

void OutputBuffer::hex4_lower(std::uint16_t value) {
    hex2_lower(static_cast<std::uint8_t>(value >> 8));
    hex2_lower(static_cast<std::uint8_t>(value));
}

void OutputBuffer::hex2_lower(std::uint8_t value) {
    buffer_.push_back(lower_digits[value >> 4]);
    buffer_.push_back(lower_digits[value & 15]);
}

namespace {
constexpr auto upper_pairs = [] {
    std::array<char, 512> table{};
    for (int i = 0; i < 256; ++i) {
        table[2 * i] = upper_digits[i >> 4];
        table[2 * i + 1] = upper_digits[i & 15];
    }
    return table;
}();
} // namespace

void OutputBuffer::hex2_upper(std::uint8_t value) {
    buffer_.append(&upper_pairs[2 * value], 2);
}

void OutputBuffer::hex2_upper(char* out, std::uint8_t value) {
    out[0] = upper_pairs[2 * value];
    out[1] = upper_pairs[2 * value + 1];
}

void OutputBuffer::padded(std::string_view text, int width) {
    put(text);
    blanks(width - static_cast<int>(text.size()));
}

void OutputBuffer::flush() {
    if (!buffer_.empty()) {
        sink_.write(buffer_);
        buffer_.clear();
    }
}

} // namespace okra
