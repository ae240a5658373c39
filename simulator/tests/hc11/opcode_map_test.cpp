// The core's opcode table and its run-time cycle charges against the chip's opcode map.
#include "opcode_rows.h"
#include "opcode_table.h"
#include "test_machine.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace hc11::test {
namespace {

// Formats the pair as hex for traces, adding the prebyte only when it is nonzero: (0x18, 0x08)
// gives "18 08" and (0, 0x3E) gives "3E". Eight chars hold the longest form, "XX XX" plus its
// terminator.
std::string name(std::uint8_t prebyte, std::uint8_t opcode) {
    char text[8];
    if (prebyte)
        std::snprintf(text, sizeof text, "%02X %02X", prebyte, opcode);
    else
        std::snprintf(text, sizeof text, "%02X", opcode);
    return text;
}

// Folds the core's finer modes into the CSV's seven names: both immediate widths become IMM, and
// the bit and branch-on-bit forms count as their DIR, INDX or INDY base. A mode matching no case
// yields "?", which fails the comparison.
std::string documented_mode(Mode mode) {
    switch (mode) {
    case Mode::inh:
        return "INH";
    case Mode::imm8:
    case Mode::imm16:
        return "IMM";
    case Mode::dir:
    case Mode::bit_dir:
    case Mode::brbit_dir:
        return "DIR";
    case Mode::ext:
        return "EXT";
    case Mode::indx:
    case Mode::bit_indx:
    case Mode::brbit_indx:
        return "INDX";
    case Mode::indy:
    case Mode::bit_indy:
    case Mode::brbit_indy:
        return "INDY";
    case Mode::rel:
        return "REL";
    }
    return "?";
}

// The two non-numeric CSV entries map to what a row stores: "inf" (TEST) to 0, and "14+n" (WAI) to
// its fixed part 14. Anything else must be a decimal count, or stoul throws.
unsigned documented_cycles(const std::string& cycles) {
    if (cycles == "inf")
        return 0;
    if (cycles == "14+n")
        return 14;
    return static_cast<unsigned>(std::stoul(cycles));
}

// ASSERT_NE returns from the whole test on a missing row, so later rows are only checked once
// every earlier one exists.
TEST(OpcodeMap, EveryDocumentedOpcodeHasItsRow) {
    for (const DocumentedOpcode& doc : documented_opcodes()) {
        SCOPED_TRACE(name(doc.prebyte, doc.opcode) + " " + doc.mnemonic);
        const OpcodeRow* row = find_opcode(doc.prebyte, doc.opcode);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mnemonic, doc.mnemonic);
        EXPECT_EQ(documented_mode(row->mode), doc.mode);
        EXPECT_EQ(row->length, doc.length);
        EXPECT_EQ(row->cycles, documented_cycles(doc.cycles));
        EXPECT_NE(row->handler, nullptr);
    }
}

// The converse of the test above: on the first page and the 18, 1A and CD pages, find_opcode must
// hit exactly the documented pairs. The size check catches rows filed under any other prebyte, and
// 0x42 probes one such prebyte.
TEST(OpcodeMap, NothingBeyondTheDocumentedOpcodes) {
    std::set<std::pair<int, int>> documented;
    for (const DocumentedOpcode& doc : documented_opcodes())
        documented.insert({doc.prebyte, doc.opcode});
    for (int prebyte : {0x00, 0x18, 0x1A, 0xCD})
        for (int opcode = 0; opcode < 256; ++opcode)
            EXPECT_EQ(find_opcode(static_cast<std::uint8_t>(prebyte),
                                  static_cast<std::uint8_t>(opcode)) != nullptr,
                      documented.count({prebyte, opcode}) == 1)
                << name(static_cast<std::uint8_t>(prebyte), static_cast<std::uint8_t>(opcode));
    EXPECT_EQ(opcode_map().size(), documented.size());
    EXPECT_EQ(find_opcode(0x42, 0x01), nullptr);
}

// A machine with one instruction at $C000 (operand bytes 0) and safe pointers around it.
struct OneInstruction {
    FlatBus bus;
    // Declared after bus, so bus is constructed before the Cpu that is bound to it.
    Cpu cpu{bus};
    // RAM starts zeroed, so every operand byte after the opcode is 0. X and Y point into low RAM,
    // so indexed operands with offset 0 land there.
    explicit OneInstruction(const DocumentedOpcode& doc) {
        std::uint16_t at = 0xC000;
        if (doc.prebyte)
            bus.ram[at++] = doc.prebyte;
        bus.ram[at] = doc.opcode;
        // The trap test expects PC $E000 after an undefined opcode, which is this word at $FFF8
        // with the bus's default vector page FF.
        bus.set_word(0xFFF8, 0xE000);
        bus.set_word(0xFFF6, 0xE100);
        Registers& r = cpu.regs();
        r.pc = 0xC000;
        r.sp = 0x01FF;
        r.x = 0x0100;
        r.y = 0x0140;
        r.a = 0x12;
        r.b = 0x34;
        r.ccr = kS | kX | kI;
    }
};

// Lists the mnemonics whose PC after one step is not start plus length, so the length check skips
// them.
bool changes_flow(const std::string& m) {
    return m == "JMP" || m == "JSR" || m == "RTS" || m == "RTI" || m == "SWI" || m == "WAI" ||
           m == "TEST";
}

TEST(OpcodeMap, StepChargesTheDocumentedCycles) {
    for (const DocumentedOpcode& doc : documented_opcodes()) {
        if (doc.mnemonic == "TEST" || doc.mnemonic == "WAI")
            continue; // their own tests below
        SCOPED_TRACE(name(doc.prebyte, doc.opcode) + " " + doc.mnemonic + " " + doc.mode);
        OneInstruction m(doc);
        EXPECT_EQ(m.cpu.step(), documented_cycles(doc.cycles));
        EXPECT_EQ(m.cpu.last_event(), StepEvent::instruction);
        // The prebyte goes in the high byte: 18 08 is expected as 0x1808, and a first-page opcode
        // as the opcode alone.
        EXPECT_EQ(m.cpu.last_opcode(), doc.prebyte << 8 | doc.opcode);
        if (!changes_flow(doc.mnemonic)) {
            EXPECT_EQ(m.cpu.regs().pc, 0xC000 + doc.length); // operands 0: branches fall through
        }
    }
}

TEST(OpcodeMap, WaiChargesFourteenPlusTheWait) {
    const DocumentedOpcode wai{0, 0x3E, "WAI", "INH", 1, "14+n"};
    OneInstruction m(wai);
    m.cpu.regs().ccr = kS | kX; // I clear
    m.bus.set_word(0xFFD6, 0xD000);
    unsigned total = m.cpu.step();
    EXPECT_EQ(m.cpu.state(), RunState::waiting);
    for (int n = 0; n < 5; ++n)
        total += m.cpu.step();
    // The pending IRQ is named by its vector's low byte. With page FF the core reads $FFD6, set
    // above to $D000.
    m.bus.irq = 0xD6;
    total += m.cpu.step();
    EXPECT_EQ(total, 14u + 5u);
    EXPECT_EQ(m.cpu.state(), RunState::running);
    EXPECT_EQ(m.cpu.regs().pc, 0xD000);
}

// First-page bytes that are prebytes are prefixes, not undefined opcodes, so they are left out.
// The count check pins the expected number of gaps on each of the four pages.
TEST(OpcodeMap, UndefinedOpcodesTrapWithTheirFirstByteStacked) {
    std::vector<std::pair<std::uint8_t, std::uint8_t>> undefined;
    for (int prebyte : {0x00, 0x18, 0x1A, 0xCD})
        for (int opcode = 0; opcode < 256; ++opcode) {
            const auto p = static_cast<std::uint8_t>(prebyte);
            const auto o = static_cast<std::uint8_t>(opcode);
            if (!find_opcode(p, o) && !(p == 0 && is_prebyte(o)))
                undefined.push_back({p, o});
        }
    undefined.push_back({0x00, 0x00}); // TEST outside test mode
    EXPECT_EQ(undefined.size(), 20u + 192u + 249u + 252u + 1u);
    for (auto [prebyte, opcode] : undefined) {
        SCOPED_TRACE(name(prebyte, opcode));
        // Only prebyte and opcode matter to OneInstruction; the other fields are left empty.
        OneInstruction m({prebyte, opcode, "", "", 0, ""});
        m.cpu.regs().ccr = kS | kX; // I clear: the trap sets it
        EXPECT_EQ(m.cpu.step(), 14u);
        EXPECT_EQ(m.cpu.last_event(), StepEvent::trap);
        EXPECT_EQ(m.cpu.regs().pc, 0xE000);
        // The frame is nine bytes: PC, Y, X (two bytes each), A, B and CCR. PC is pushed first
        // from $01FF, so its high byte sits at $01FE.
        EXPECT_EQ(m.cpu.regs().sp, 0x01FF - 9);
        EXPECT_EQ(m.bus.word(0x01FE), 0xC000); // stacked PC
        EXPECT_TRUE(m.cpu.regs().ccr & kI);
    }
}

} // namespace
} // namespace hc11::test
