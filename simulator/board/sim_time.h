// Simulated time: E cycles since the board was powered on (E = 2 MHz).
#pragma once

#include <cstdint>

namespace board {

using Cycles = std::uint64_t;

inline constexpr Cycles kEClockHz = 2'000'000;
// 1 ms and 10 ms in E cycles, the units the EEPROM parts are specified in.
inline constexpr Cycles kOneMs = kEClockHz / 1000;
inline constexpr Cycles kNever = ~Cycles{0};

} // namespace board
