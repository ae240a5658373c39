// The decoder's run-time view of the opcode map: one entry per (page, opcode).
#pragma once

#include "opcode_table.h"

#include <array>
#include <cstdint>

namespace hc11 {

// Runs the instruction whose opcode was just fetched; returns the E cycles of the step.
using Executor = unsigned (*)(Cpu&);

struct Dispatch {
    Executor execute;       // nullptr for a prebyte
    std::uint8_t next_page; // a prebyte: index of the page its second byte selects
};

// Pages 0..3: no prebyte, $18, $1A, $CD.
using DispatchTable = std::array<std::array<Dispatch, 256>, 4>;
extern const DispatchTable kDispatch;

// Cycles of the interrupt entry (stack the frame, fetch the vector) and of its last part.
inline constexpr unsigned kInterruptCycles = 14;
inline constexpr unsigned kVectorFetchCycles = 2;

} // namespace hc11
