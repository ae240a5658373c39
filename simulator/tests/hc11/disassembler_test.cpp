// Disassembly for traces: a few exact texts, and every opcode's text assembled back by
// okra into the same bytes.
#include "disassembler.h"
#include "opcode_table.h"
#include "test_machine.h"

#include <gtest/gtest.h>
#include <vector>

namespace hc11::test {
namespace {

// One expected text: the bytes, the address they sit at (branch targets are printed absolute from
// it), and the text and length disassemble() must give.
struct TextCase {
    std::vector<std::uint8_t> bytes;
    std::uint16_t address;
    const char* text;
    unsigned length;
};

// Worked targets: BRA $FE at $C010 goes to $C010 + 2 - 2 = $C010; BNE $10 at $FFF0 gives $10002,
// wrapped to $0002; BRSET at $C000 with offset $FC gives $C000 + 4 - 4 = $C000. Undefined bytes
// come out as FCB, and a lone $1A is shown with $00 and counted as two bytes.
TEST(Disassembler, FormatsEachAddressingMode) {
    const TextCase cases[] = {
        {{0x01}, 0xC000, "NOP", 1},
        {{0x86, 0x12}, 0xC000, "LDAA #$12", 2},
        {{0xCC, 0x12, 0x34}, 0xC000, "LDD #$1234", 3},
        {{0x18, 0xCE, 0xBE, 0xEF}, 0xC000, "LDY #$BEEF", 4},
        {{0x96, 0x10}, 0xC000, "LDAA $10", 2},
        {{0xB7, 0x10, 0x2B}, 0xC000, "STAA $102B", 3},
        {{0xA6, 0x2E}, 0xC000, "LDAA $2E,X", 2},
        {{0xCD, 0xEE, 0x04}, 0xC000, "LDX $04,Y", 3},
        {{0x20, 0xFE}, 0xC010, "BRA $C010", 2},
        {{0x26, 0x10}, 0xFFF0, "BNE $0002", 2},
        {{0x14, 0x10, 0x80}, 0xC000, "BSET $10 $80", 3},
        {{0x18, 0x1D, 0x04, 0x01}, 0xC000, "BCLR $04,Y $01", 4},
        {{0x1E, 0x2E, 0x20, 0xFC}, 0xC000, "BRSET $2E,X $20 $C000", 4},
        {{0x41}, 0xC000, "FCB $41", 1},
        {{0x18, 0x18}, 0xC000, "FCB $18,$18", 2},
        {{0x00}, 0xC000, "FCB $00", 1},     // TEST traps outside test mode
        {{0x1A}, 0xC000, "FCB $1A,$00", 2}, // cut short
    };
    for (const TextCase& c : cases) {
        const Disassembly d = disassemble(c.bytes, c.address);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.length, c.length) << c.text;
    }
}

// Operand bytes that okra encodes the same way back: direct addresses below $100,
// extended ones above.
std::vector<std::uint8_t> sample(const OpcodeRow& row) {
    // Prebyte, opcode, then operand bytes from fill until the row's length: LDD extended becomes
    // $FC,$12,$34 and BRSET indexed X becomes $1E,$2E,$34,$05.
    std::vector<std::uint8_t> bytes;
    if (row.prebyte)
        bytes.push_back(row.prebyte);
    bytes.push_back(row.opcode);
    const bool wide = row.mode == Mode::imm16 || row.mode == Mode::ext;
    // A wide first byte of $12 makes the address $1234, above $FF, while $2E keeps a one-byte
    // address below $100, so the assembler picks the same mode back.
    const std::uint8_t fill[] = {wide ? std::uint8_t{0x12} : std::uint8_t{0x2E}, 0x34, 0x05};
    for (std::size_t i = 0; bytes.size() < row.length; ++i)
        bytes.push_back(fill[i]);
    return bytes;
}

// Every row but TEST is disassembled at the address it will be assembled at, so relative targets
// in the text resolve back to the same offsets; the whole list is then assembled once at $C000 and
// compared byte by byte.
TEST(Disassembler, EveryOpcodeAssemblesBackToItsBytes) {
    std::string source = "        org $C000\n";
    std::vector<std::uint8_t> expected;
    std::uint16_t address = 0xC000;
    for (const OpcodeRow& row : opcode_map()) {
        if (std::string_view(row.mnemonic) == "TEST")
            continue;
        const auto bytes = sample(row);
        source += "        " + disassemble(bytes, address).text + "\n";
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        address = static_cast<std::uint16_t>(address + bytes.size());
    }
    FlatBus bus;
    // Memory starts at $FF so bytes the assembler never wrote do not pass as zero operands.
    bus.ram.fill(0xFF);
    assemble(source, bus);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(bus.ram[0xC000 + i], expected[i]) << "at $" << std::hex << 0xC000 + i << " in\n"
                                                    << source;
}

} // namespace
} // namespace hc11::test
