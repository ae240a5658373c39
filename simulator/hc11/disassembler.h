// One instruction as text, in the assembler's syntax, for traces and listings.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace hc11 {

struct Disassembly {
    std::string text; // "LDAA $10,X", "BRSET $12 $80 $C010"; undefined bytes as "FCB $18,$01"
    unsigned length;  // bytes the instruction takes (1 or 2 for undefined ones)
};

// BYTES starts at the instruction's first byte, which is at ADDRESS; bytes missing at the
// end of the span count as zero.
Disassembly disassemble(std::span<const std::uint8_t> bytes, std::uint16_t address);

} // namespace hc11
