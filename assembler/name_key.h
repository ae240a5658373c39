// A symbol name's look-up key: its first seven bytes with its length, and a hash of the whole
// name. Both are built from whole words: a name is hashed in a few multiplies, not one per
// character.
#pragma once

#include "byte_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace okra {

// The `count` (at most 8) bytes at `start` as a little-endian number, the rest zero. Reads
// only those bytes, in at most two loads.
inline std::uint64_t load_short(const char* start, std::size_t count) {
    if (count >= 4) {
        std::uint32_t low;
        std::uint32_t high;
        std::memcpy(&low, start, 4);
        std::memcpy(&high, start + count - 4, 4);
        using byte_search::little_endian;
        return little_endian(low) | (std::uint64_t{little_endian(high)} << (8 * (count - 4)));
    }
    if (count == 0)
        return 0;
    auto byte = [start](std::size_t i) {
        return std::uint64_t{static_cast<unsigned char>(start[i])};
    };
    return byte(0) | (byte(count / 2) << (8 * (count / 2))) |
           (byte(count - 1) << (8 * (count - 1)));
}

struct NameKey {
    std::uint64_t key; // the first seven bytes, and the length (up to 255) in the top byte
    std::uint32_t hash;

    static constexpr std::size_t inline_length = 7;

    static NameKey of(std::string_view name) {
        const char* start = name.data();
        std::size_t size = name.size();
        std::uint64_t key = load_short(start, std::min(size, inline_length)) |
                            (std::uint64_t{std::min<std::size_t>(size, 255)} << 56);
        std::uint64_t hash = key;
        for (std::size_t at = inline_length; at < size; at += 8)
            hash = mix(hash ^ load_short(start + at, std::min<std::size_t>(8, size - at)));
        return {key, static_cast<std::uint32_t>(mix(hash) >> 32)};
    }

  private:
    // A full avalanche: every bit of `value` reaches the top half that the hash keeps.
    static std::uint64_t mix(std::uint64_t value) {
        value *= 0x9E3779B97F4A7C15ull;
        value ^= value >> 29;
        value *= 0xBF58476D1CE4E5B9ull;
        return value ^ (value >> 32);
    }
};

} // namespace okra
