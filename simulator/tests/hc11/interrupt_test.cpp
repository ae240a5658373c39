// Reset, interrupt entry and return, WAI, STOP and the vector pages.
#include "test_machine.h"

#include <gtest/gtest.h>

namespace hc11::test {
namespace {

constexpr std::uint16_t kHandler = 0xD000;

// A program at $C000 (SP $01FF, CCR as reset leaves it) and a handler at $D000 that every
// vector of both pages points at.
struct Machine {
    FlatBus bus;
    Cpu cpu{bus};

    explicit Machine(const std::string& main, const std::string& handler = "here: bra here") {
        assemble("        org $C000\n" + main + "\n        org $D000\n" + handler + "\n", bus);
        // Slots $C0 to $FC in steps of two cover every vector but reset in both the $FF and $BF
        // pages, so any interrupt or trap lands at kHandler whichever page the bus selects; only
        // the $FFFE reset vector is set, to $C000.
        for (unsigned v = 0xC0; v < 0xFE; v += 2) {
            bus.set_word(static_cast<std::uint16_t>(0xFF00 | v), kHandler);
            bus.set_word(static_cast<std::uint16_t>(0xBF00 | v), kHandler);
        }
        bus.set_word(0xFFFE, 0xC000);
        cpu.reset();
        // SP is set after reset so frames land in RAM just below $01FF.
        cpu.regs().sp = 0x01FF;
    }
    // Runs N instructions (interrupts in between count as steps too).
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            cpu.step();
    }
    // SP points one below the last byte stacked, so the nine-byte frame runs from SP+1: CCR, B, A,
    // X at +4, Y at +6 and the return PC at +8.
    std::uint16_t stacked_pc() const {
        return bus.word(static_cast<std::uint16_t>(cpu.regs().sp + 8));
    }
    std::uint8_t stacked_ccr() const {
        return bus.ram[static_cast<std::uint16_t>(cpu.regs().sp + 1)];
    }
};

// CCR is cleared first so the test sees reset itself set S, X and I; bus.page then picks whether
// the vector comes from $FFFE or $BFFE.
TEST(Reset, TakesTheVectorOfTheModeAndMasksInterrupts) {
    FlatBus bus;
    bus.set_word(0xFFFE, 0xE000);
    bus.set_word(0xBFFE, 0xBF40);
    Cpu cpu(bus);
    cpu.regs().ccr = 0;
    cpu.reset();
    EXPECT_EQ(cpu.regs().pc, 0xE000);
    EXPECT_EQ(cpu.regs().ccr & (kS | kX | kI), kS | kX | kI);
    bus.page = 0xBF;
    cpu.reset();
    EXPECT_EQ(cpu.regs().pc, 0xBF40);
    EXPECT_EQ(cpu.state(), RunState::running);
}

TEST(Swi, StacksTheFrameWithBBelowAAndRtiRestoresIt) {
    Machine m("        cli\n        ldaa #$AA\n        ldab #$BB\n        ldx #$1122\n"
              "        ldy #$3344\n        swi\ndone:   bra done",
              "        clra\n        clrb\n        ldx #0\n        ldy #0\n        rti");
    // The five instructions before SWI take 1+2+2+3+4 = 12 bytes, so SWI sits at $C00C and the
    // stacked return is $C00D; the nine-byte frame leaves SP at $01F6.
    m.steps(5);
    EXPECT_EQ(m.cpu.step(), 14u);
    const Registers& r = m.cpu.regs();
    ASSERT_EQ(r.sp, 0x01FF - 9);
    EXPECT_EQ(r.pc, kHandler);
    EXPECT_TRUE(r.ccr & kI);
    const std::uint8_t* frame = &m.bus.ram[0x01F7];
    EXPECT_EQ(frame[0] & kI, 0); // CCR as it was
    EXPECT_EQ(frame[1], 0xBB);
    EXPECT_EQ(frame[2], 0xAA);
    EXPECT_EQ(m.bus.word(0x01FA), 0x1122);
    EXPECT_EQ(m.bus.word(0x01FC), 0x3344);
    EXPECT_EQ(m.bus.word(0x01FE), 0xC00D); // after the SWI

    // The handler clears A, B, X and Y before RTI, so seeing the old values again shows they came
    // back from the frame.
    run_to_loop(m.cpu);
    EXPECT_EQ(r.a, 0xAA);
    EXPECT_EQ(r.b, 0xBB);
    EXPECT_EQ(r.x, 0x1122);
    EXPECT_EQ(r.y, 0x3344);
    EXPECT_EQ(r.sp, 0x01FF);
    EXPECT_EQ(r.ccr & kI, 0);
}

// IRQ is pending from the start but masked; after the two LDAAs PC is $C004, CLI runs there, and
// the next step enters the handler before the SEI at $C005, which is the PC stacked.
TEST(Irq, WaitsForCliAndEntersBetweenInstructions) {
    Machine m("        ldaa #1\n        ldaa #2\n        cli\n        sei\ndone:   bra done");
    m.bus.irq = 0xD6;
    m.steps(2);
    EXPECT_EQ(m.cpu.regs().pc, 0xC004); // masked by I
    m.cpu.step();                       // CLI
    EXPECT_EQ(m.cpu.step(), 14u);       // recognised at once, before the SEI
    EXPECT_EQ(m.cpu.last_event(), StepEvent::interrupt);
    EXPECT_EQ(m.cpu.regs().pc, kHandler);
    EXPECT_EQ(m.stacked_pc(), 0xC005);
    EXPECT_EQ(m.stacked_ccr() & kI, 0);
    EXPECT_TRUE(m.cpu.regs().ccr & kI);
    EXPECT_EQ(m.cpu.regs().a, 2);
}

TEST(Irq, WithTheCliDelayOneMoreInstructionRunsFirst) {
    for (const char* clear : {"        cli", "        clra\n        tap"}) {
        SCOPED_TRACE(clear);
        Machine m(std::string(clear) + "\n        sei\ndone:   bra done");
        m.cpu.set_cli_delay(true);
        m.bus.irq = 0xD6;
        for (int i = 0; i < 4; ++i) {
            m.cpu.step();
            EXPECT_EQ(m.cpu.last_event(), StepEvent::instruction);
        }
        EXPECT_NE(m.cpu.regs().pc, kHandler);
        m.cpu.regs().ccr &= static_cast<std::uint8_t>(~kI); // no CLI: no delay
        m.cpu.step();
        EXPECT_EQ(m.cpu.last_event(), StepEvent::interrupt);
    }
}

// With page $BF the IRQ vector is read from $BFD6, not from $FFD6, which points to kHandler.
TEST(Irq, VectorComesFromThePageOfTheMode) {
    Machine m("        cli\ndone:   bra done");
    m.bus.set_word(0xBFD6, 0xE000);
    m.bus.page = 0xBF;
    m.bus.irq = 0xD6;
    m.steps(2);
    EXPECT_EQ(m.cpu.regs().pc, 0xE000);
}

// TAP $10 clears S and X and keeps I. XIRQ is not taken while X is still set, then is taken
// despite I; entry sets X and I, the stacked CCR keeps X clear, and RTI restores it clear. XIRQ is
// dropped before RTI so it is not taken again at once.
TEST(Xirq, IgnoresIAndSetsXUntilRti) {
    Machine m("        ldaa #$10\n        tap\n        nop\ndone:   bra done", "        rti");
    m.bus.xirq = true;
    m.steps(2); // X still set before the TAP: nothing taken
    EXPECT_EQ(m.cpu.regs().pc, 0xC003);
    EXPECT_EQ(m.cpu.step(), 14u);
    EXPECT_EQ(m.cpu.regs().pc, kHandler);
    EXPECT_EQ(m.cpu.regs().ccr & (kX | kI), kX | kI);
    EXPECT_EQ(m.stacked_ccr() & kX, 0);
    m.bus.xirq = false;
    m.cpu.step(); // RTI
    EXPECT_EQ(m.cpu.regs().pc, 0xC003);
    EXPECT_EQ(m.cpu.regs().ccr & kX, 0);
}

// CLI and WAI are one byte each, so WAI stacks $C002. WAI costs 12 cycles with the frame stored at
// once, each idle step costs 1, and waking costs 2 with no second frame.
TEST(Wai, StacksAtOnceIdlesAndWakesWithTheVectorFetchOnly) {
    Machine m("        cli\n        wai\n        nop");
    m.cpu.step();
    EXPECT_EQ(m.cpu.step(), 12u);
    EXPECT_EQ(m.cpu.state(), RunState::waiting);
    EXPECT_EQ(m.cpu.regs().sp, 0x01FF - 9);
    EXPECT_EQ(m.stacked_pc(), 0xC002);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.cpu.step(), 1u);
        EXPECT_EQ(m.cpu.last_event(), StepEvent::idle);
    }
    m.bus.irq = 0xD6;
    EXPECT_EQ(m.cpu.step(), 2u);
    EXPECT_EQ(m.cpu.state(), RunState::running);
    EXPECT_EQ(m.cpu.regs().pc, kHandler);
    EXPECT_EQ(m.cpu.regs().sp, 0x01FF - 9); // no second frame
    EXPECT_TRUE(m.cpu.regs().ccr & kI);
}

TEST(Wai, WithIMaskedOnlyXirqWakes) {
    Machine m("        ldaa #$10\n        tap\n        wai");
    m.steps(3);
    m.bus.irq = 0xD6;
    m.cpu.step();
    EXPECT_EQ(m.cpu.state(), RunState::waiting);
    m.bus.xirq = true;
    EXPECT_EQ(m.cpu.step(), 2u);
    EXPECT_EQ(m.cpu.regs().pc, kHandler);
    EXPECT_EQ(m.cpu.regs().ccr & (kX | kI), kX | kI);
}

// S is set after reset, so STOP costs 2 cycles and goes on to the next byte.
TEST(Stop, IsANopWhileSIsSet) {
    Machine m("        stop\n        nop");
    EXPECT_EQ(m.cpu.step(), 2u);
    EXPECT_EQ(m.cpu.state(), RunState::running);
    EXPECT_EQ(m.cpu.regs().pc, 0xC001);
}

// $40 keeps only X set. While stopped, IRQ with vector $D6 leaves the CPU stopped; vector $F2 is
// serviced, and the return is $C004 after LDAA (2 bytes), TAP (1) and STOP (1).
TEST(Stop, OnlyTheIrqPinEndsItWhileXIsSet) {
    Machine m("        ldaa #$40\n        tap\n        stop\n        nop"); // S and I clear, X set
    m.steps(3);
    EXPECT_EQ(m.cpu.state(), RunState::stopped);
    m.bus.irq = 0xD6; // an on-chip source: its clock is stopped too
    EXPECT_EQ(m.cpu.step(), 1u);
    EXPECT_EQ(m.cpu.state(), RunState::stopped);
    m.bus.irq = 0xF2;
    EXPECT_EQ(m.cpu.step(), 14u);
    EXPECT_EQ(m.cpu.regs().pc, kHandler);
    EXPECT_EQ(m.stacked_pc(), 0xC004);
}

// $50 sets X and I. With X set, XIRQ only restarts the CPU: SP stays at $01FF with no frame, and
// the next step runs the NOP at $C004.
TEST(Stop, XirqWithXSetResumesAfterTheStop) {
    Machine m("        ldaa #$50\n        tap\n        stop\n        nop"); // X and I set
    m.steps(3);
    m.bus.irq = 0xF2; // masked by I
    m.cpu.step();
    EXPECT_EQ(m.cpu.state(), RunState::stopped);
    m.bus.xirq = true;
    m.cpu.step();
    EXPECT_EQ(m.cpu.state(), RunState::running);
    EXPECT_EQ(m.cpu.regs().sp, 0x01FF);
    m.cpu.step();
    EXPECT_EQ(m.cpu.last_pc(), 0xC004); // the NOP after the STOP
}

TEST(Stop, XirqWithXClearIsServiced) {
    Machine m("        ldaa #$10\n        tap\n        stop\n        nop"); // X clear, I set
    m.steps(3);
    m.bus.xirq = true;
    EXPECT_EQ(m.cpu.step(), 14u);
    EXPECT_EQ(m.cpu.regs().pc, kHandler);
    EXPECT_EQ(m.stacked_pc(), 0xC004);
}

// The NOP at $C000 puts the prebyte at $C001; the illegal pair $18,$18 traps through $BFF8 of page
// $BF and stacks $C001, the prebyte's address.
TEST(IllegalOpcode, TrapsThroughThePageOfTheModeWithThePrebyteStacked) {
    Machine m("        nop\n        fcb $18,$18\n");
    m.bus.page = 0xBF;
    m.bus.set_word(0xBFF8, 0xE000);
    m.steps(1);
    EXPECT_EQ(m.cpu.step(), 14u);
    EXPECT_EQ(m.cpu.last_event(), StepEvent::trap);
    EXPECT_EQ(m.cpu.last_pc(), 0xC001);
    EXPECT_EQ(m.cpu.regs().pc, 0xE000);
    EXPECT_EQ(m.stacked_pc(), 0xC001);
}

} // namespace
} // namespace hc11::test
