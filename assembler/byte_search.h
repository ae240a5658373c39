// Searching short runs of bytes eight at a time. Source lines are short: inline, this beats a
// library call.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// `word`, loaded from memory, as if the machine were little-endian: byte i of memory is then
// bits 8i to 8i+7 wherever it runs.
inline std::uint64_t little_endian(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap64(word);
    return word;
}
inline std::uint32_t little_endian(std::uint32_t word) {
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap32(word);
    return word;
}

} // namespace byte_search

// The `Size` bytes at a start, compared with byte values into a bit mask (bit i for byte i):
// a field's end is then a count of trailing zeros instead of a loop that ends at an unknown
// character, which the processor mispredicts. A byte at a time, for any processor.
template <std::size_t Size> class PortableByteWindow {
  public:
    static constexpr std::size_t size = Size;
    static_assert(size % 16 == 0 && size <= 64);

    // All `size` bytes at `start` must be readable.
    explicit PortableByteWindow(const char* start) { std::memcpy(bytes_, start, size); }

    // Bit i set where byte i is any of `wanted`.
    template <typename... Chars> std::uint64_t equal(Chars... wanted) const {
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < size; ++i)
            mask |= std::uint64_t{((bytes_[i] == wanted) || ...)} << i;
        return mask;
    }

  private:
    char bytes_[size];
};

#if defined(__SSE2__)
// The same, sixteen bytes at a time.
template <std::size_t Size> class SimdByteWindow {
  public:
    static constexpr std::size_t size = Size;
    static_assert(size % 16 == 0 && size <= 64);

    explicit SimdByteWindow(const char* start) {
        for (std::size_t i = 0; i < parts; ++i)
            part_[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + 16 * i));
    }

    template <typename... Chars> std::uint64_t equal(Chars... wanted) const {
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < parts; ++i) {
            __m128i hits = _mm_setzero_si128();
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(part_[i], _mm_set1_epi8(wanted)))), ...);
            auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(hits));
            mask |= std::uint64_t{bits} << (16 * i);
        }
        return mask;
    }

  private:
    static constexpr std::size_t parts = size / 16;
    __m128i part_[parts];
};

template <std::size_t Size> using ByteWindow = SimdByteWindow<Size>;
#else
template <std::size_t Size> using ByteWindow = PortableByteWindow<Size>;
#endif

// Bits `from` to 63.
inline std::uint64_t bits_from(std::size_t from) {
    return from >= 64 ? 0 : ~std::uint64_t{0} << from;
}

// The same for a `from` known to be below 64, without the test.
inline std::uint64_t bits_from_below_64(std::size_t from) {
    return ~std::uint64_t{0} << from;
}

} // namespace okra
