// Searching short runs of bytes eight at a time. Source lines are short: inline, this beats a
// library call.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace okra {

namespace byte_search {

inline constexpr std::uint64_t ones = 0x0101010101010101ull;

// The top bit of each zero byte of `word` (exact for the lowest one, which is all we use).
inline std::uint64_t zero_bytes(std::uint64_t word) {
    return (word - ones) & ~word & (ones << 7);
}

inline std::uint64_t bytes_equal(std::uint64_t word, char c) {
    return zero_bytes(word ^ (ones * static_cast<unsigned char>(c)));
}

} // namespace byte_search

// Index of the first `c` among the first `limit` bytes of `start`, or `limit`.
inline std::size_t find_byte(const char* start, std::size_t limit, char c) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= limit; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, start + i, 8);
            std::uint64_t found = byte_search::bytes_equal(word, c);
            if (found != 0)
                return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
        }
    }
    while (i < limit && start[i] != c)
        ++i;
    return i;
}

} // namespace okra
