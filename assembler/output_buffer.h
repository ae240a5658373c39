// Fully buffered text output with the few number formats okra prints.
#pragma once

#include "host.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace okra {

class OutputBuffer {
  public:
    explicit OutputBuffer(ByteSink& sink);
    ~OutputBuffer();
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void put(char c) {
        buffer_.push_back(c);
        if (buffer_.size() >= flush_size)
            flush();
    }
    void put(std::string_view text);
    void blanks(int count);
    // Decimal, at least `width` digits with zeros in front ("%0Nd").
    void decimal_zero_padded(long value, int width);
    // Decimal right-aligned in `width` places ("%Nd").
    void decimal_right(long value, int width);
    void decimal(long value) { decimal_right(value, 0); }
    void hex4_lower(std::uint16_t value);
    void hex2_lower(std::uint8_t value);
    void hex2_upper(std::uint8_t value);
    // Writes two upper-case hexadecimal digits at `out`.
    static void hex2_upper(char* out, std::uint8_t value);
    // Writes two upper-case hexadecimal digits per byte at `out`.
    static void hex_upper(char* out, std::span<const std::uint8_t> bytes);
    // Text padded with blanks to at least `width` ("%-Ns").
    void padded(std::string_view text, int width);
    void flush();

  private:
    static constexpr std::size_t flush_size = 1 << 16;
    ByteSink& sink_;
    std::string buffer_;
};

} // namespace okra
