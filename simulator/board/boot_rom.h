// The bootstrap ROM of the simulated 68HC11A1 at $BF40-$BFFF, vectors included. Generated
// at build time from rom/bootstrap.asm by okra.
#pragma once

#include <array>
#include <cstdint>

namespace board {

inline constexpr std::uint16_t kBootRomBase = 0xBF40;
extern const std::array<std::uint8_t, 0x10000 - kBootRomBase> kBootRom;

} // namespace board
