/*
 * Turns the bytes of one instruction into assembler text and its length. The opcode is looked up
 * by the prebyte and the second byte, or by the single byte alone, and the operand bytes are then
 * formatted by the row's addressing mode. Undefined opcodes and TEST come out as FCB data. Branch
 * targets are computed from the given address, so the text depends on where the bytes sit.
 */
#include "disassembler.h"

#include "opcode_table.h"

#include <cstdio>

namespace hc11 {

namespace {

std::string hex8(unsigned v) {
    char text[4];
    // Four bytes hold "$", two digits and the terminator; hex16 needs six.
    std::snprintf(text, sizeof text, "$%02X", v & 0xFF);
    return text;
}

std::string hex16(unsigned v) {
    char text[6];
    std::snprintf(text, sizeof text, "$%04X", v & 0xFFFF);
    return text;
}

} // namespace

Disassembly disassemble(std::span<const std::uint8_t> bytes, std::uint16_t address) {
    // Bytes past the end of the span read as zero.
    const auto at = [&](std::size_t i) -> unsigned { return i < bytes.size() ? bytes[i] : 0; };
    const auto first = static_cast<std::uint8_t>(at(0));
    const bool prefixed = is_prebyte(first);
    const unsigned op = prefixed ? 1 : 0; // index of the opcode byte
    const OpcodeRow* row =
        prefixed ? find_opcode(first, static_cast<std::uint8_t>(at(1))) : find_opcode(0, first);
    // Unknown opcodes and TEST become FCB of the prebyte and its second byte, or of the single
    // byte, with length 2 or 1.
    if (!row || std::string_view(row->mnemonic) == "TEST")
        return {prefixed ? "FCB " + hex8(first) + "," + hex8(at(1)) : "FCB " + hex8(first), op + 1};

    const unsigned o = op + 1; // first operand byte
    // Big-endian: the high byte comes first.
    const auto word = [&](std::size_t i) { return at(i) << 8 | at(i + 1); };
    const auto target = [&](std::size_t i) {
        // Relative to the next instruction: at $C000 with row->length 2 and offset $FE this gives
        // $C000; hex16 wraps the sum to 16 bits.
        return hex16(address + row->length + static_cast<std::int8_t>(at(i)));
    };
    std::string operands;
    switch (row->mode) {
    case Mode::inh:
        break;
    case Mode::imm8:
        operands = "#" + hex8(at(o));
        break;
    case Mode::imm16:
        operands = "#" + hex16(word(o));
        break;
    case Mode::dir:
        operands = hex8(at(o));
        break;
    case Mode::ext:
        operands = hex16(word(o));
        break;
    case Mode::indx:
        operands = hex8(at(o)) + ",X";
        break;
    case Mode::indy:
        operands = hex8(at(o)) + ",Y";
        break;
    case Mode::rel:
        operands = target(o);
        break;
    case Mode::bit_dir:
        operands = hex8(at(o)) + " " + hex8(at(o + 1));
        break;
    case Mode::bit_indx:
        operands = hex8(at(o)) + ",X " + hex8(at(o + 1));
        break;
    case Mode::bit_indy:
        operands = hex8(at(o)) + ",Y " + hex8(at(o + 1));
        break;
    case Mode::brbit_dir:
        // Bit-branch operands: address, mask, then the target from the third operand byte.
        operands = hex8(at(o)) + " " + hex8(at(o + 1)) + " " + target(o + 2);
        break;
    case Mode::brbit_indx:
        operands = hex8(at(o)) + ",X " + hex8(at(o + 1)) + " " + target(o + 2);
        break;
    case Mode::brbit_indy:
        operands = hex8(at(o)) + ",Y " + hex8(at(o + 1)) + " " + target(o + 2);
        break;
    }
    std::string text = row->mnemonic;
    if (!operands.empty())
        text += " " + operands;
    return {text, row->length};
}

} // namespace hc11
