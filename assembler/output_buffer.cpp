/*
 * Gathers text in a string and hands it to the sink when a put brings it to flush_size, on flush,
 * and at destruction. The number and hex writers append without that check, so the buffer can pass
 * flush_size until the next put. The constructor reserves 256 bytes beyond it. The char* overloads
 * of hex2_upper and hex_upper write into the caller's memory and leave the buffer alone.
 */
#include "output_buffer.h"

#include <array>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // A negative value is printed as its magnitude after a separate minus sign.
    auto result = std::to_chars(digits, digits + sizeof digits, negative ? -value : value);
    int length = static_cast<int>(result.ptr - digits);
    if (negative) {
        put('-');
        // The sign counts toward the width: -5 at width 4 gives "-005".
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
    // blanks ignores a negative count, so a number wider than width is printed whole.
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
// Two upper-case hex characters per byte value, built at compile time, so hex2_upper copies a pair
// instead of computing two digits.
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

void OutputBuffer::hex_upper(char* out, std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: each nibble becomes '0' + n, and 7 more from 'A' on.
    const __m128i low_nibble = _mm_set1_epi8(0x0F);
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i zero_digit = _mm_set1_epi8('0');
    const __m128i letter_gap = _mm_set1_epi8('A' - '9' - 1);
    auto digits = [&](__m128i nibbles) {
        // Nibbles above 9 get the extra gap, so 10 becomes '0' + 10 + 7, which is 'A'.
        __m128i gap = _mm_and_si128(_mm_cmpgt_epi8(nibbles, nine), letter_gap);
        return _mm_add_epi8(_mm_add_epi8(nibbles, zero_digit), gap);
    };
    for (; i + 16 <= bytes.size(); i += 16) {
        __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        // The 16-bit shift pulls bits of the neighbouring byte in; the mask removes them.
        __m128i high = _mm_and_si128(_mm_srli_epi16(value, 4), low_nibble);
        __m128i low = _mm_and_si128(value, low_nibble);
        // Interleaving high and low nibbles puts each byte's two digits in order, high first: 16
        // bytes become 32 characters in two stores.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i),
                         digits(_mm_unpacklo_epi8(high, low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16),
                         digits(_mm_unpackhi_epi8(high, low)));
    }
#endif
    // Writes the bytes left after the last 16-byte block, or all of them without SSE2.
    for (; i < bytes.size(); ++i)
        hex2_upper(out + 2 * i, bytes[i]);
}

void OutputBuffer::padded(std::string_view text, int width) {
    put(text);
    blanks(width - static_cast<int>(text.size()));
}

void OutputBuffer::flush() {
    if (!buffer_.empty()) {
        // An empty buffer is never written to the sink.
        sink_.write(buffer_);
        buffer_.clear();
    }
}

} // namespace okra
