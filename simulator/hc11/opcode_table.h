// The 68HC11 opcode map as data: four pages (no prebyte, $18, $1A, $CD).
#pragma once

#include <cstdint>
#include <span>

namespace hc11 {

class Cpu;

enum class Mode : std::uint8_t {
    inh,
    imm8,
    imm16,
    dir,
    ext,
    indx,
    indy,
    rel,
    bit_dir, // BSET/BCLR: address or offset, mask
    bit_indx,
    bit_indy,
    brbit_dir, // BRSET/BRCLR: address or offset, mask, relative
    brbit_indx,
    brbit_indy,
};

using Handler = void (*)(Cpu&);

struct OpcodeRow {
    std::uint8_t prebyte; // 0 on the first page
    std::uint8_t opcode;
    const char* mnemonic; // upper case, as the chip's manual spells it
    Mode mode;
    std::uint8_t length; // bytes, prebyte included
    std::uint8_t cycles; // E cycles; WAI: before the wait (14 + n); TEST: 0 (never ends)
    Handler handler;
};

// Every defined opcode, page by page in opcode order.
std::span<const OpcodeRow> opcode_map();

// The row of a defined opcode, or nullptr (undefined opcodes trap).
const OpcodeRow* find_opcode(std::uint8_t prebyte, std::uint8_t opcode);

constexpr bool is_prebyte(std::uint8_t b) {
    return b == 0x18 || b == 0x1A || b == 0xCD;
}

} // namespace hc11
