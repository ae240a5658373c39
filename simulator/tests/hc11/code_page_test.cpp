// The fetch fast path (Bus::code_page) must change nothing but the speed.
#include "test_machine.h"

#include <gtest/gtest.h>
#include <random>

namespace hc11::test {
namespace {

// Four seeds each run 50,000 steps of random code on two equal buses, one fetching through code
// pages; any difference in cycles, registers, event or final memory fails the run.
TEST(CodePages, RandomCodeRunsTheSameWithAndWithoutThem) {
    for (unsigned seed = 11; seed <= 14; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        FlatBus slow, fast;
        // Random bytes over all of RAM make the CPU meet every kind of opcode, illegal ones
        // included; the fast bus then gets an exact copy so both start alike.
        for (auto& byte : slow.ram)
            byte = static_cast<std::uint8_t>(rng());
        fast.ram = slow.ram;
        fast.direct_code = true;
        Cpu a(slow), b(fast);
        a.reset();
        b.reset();
        for (int n = 0; n < 50000; ++n) {
            // Every 500 steps both buses get the same new lines: IRQ off (-1) or on with vector
            // $D6, and XIRQ about one time in seven. A CPU left waiting or stopped is reset, both
            // together so they stay in step.
            if (n % 500 == 0) {
                slow.irq = fast.irq = rng() % 2 ? -1 : 0xD6;
                slow.xirq = fast.xirq = rng() % 7 == 0;
                if (a.state() != RunState::running) {
                    a.reset();
                    b.reset();
                }
            }
            ASSERT_EQ(a.step(), b.step()) << "step " << n;
            const Registers &ra = a.regs(), &rb = b.regs();
            ASSERT_TRUE(ra.a == rb.a && ra.b == rb.b && ra.x == rb.x && ra.y == rb.y &&
                        ra.sp == rb.sp && ra.pc == rb.pc && ra.ccr == rb.ccr)
                << "step " << n << " at $" << std::hex << a.last_pc();
            ASSERT_EQ(a.last_event(), b.last_event());
        }
        // Stores go through the bus on both sides, so the two memories must end equal.
        EXPECT_TRUE(slow.ram == fast.ram);
    }
}

// A bus whose page $C0 can be switched to another memory, as a flash in a write cycle or
// a mode change would.
class SwitchingBus : public FlatBus {
  public:
    std::array<std::uint8_t, 256> other{};
    bool switched = false;
    std::uint8_t read(std::uint16_t address) override {
        return switched && address >> 8 == 0xC0 ? other[address & 0xFF] : ram[address];
    }
    // Fetches have to see the same memory as read(), or fetched code and data reads would disagree
    // once switched is set.
    const std::uint8_t* code_page(std::uint8_t number) override {
        return number == 0xC0 && switched ? other.data() : FlatBus::code_page(number);
    }
};

TEST(CodePages, ACodeMapChangeIsSeenAtTheNextStep) {
    SwitchingBus bus;
    bus.direct_code = true;
    bus.ram[0xC000] = 0x86; // LDAA #$01
    bus.ram[0xC001] = 0x01;
    bus.other[0x00] = 0x86; // LDAA #$02
    bus.other[0x01] = 0x02;
    bus.set_word(0xFFFE, 0xC000);
    Cpu cpu(bus);
    cpu.reset();
    cpu.step();
    EXPECT_EQ(cpu.regs().a, 0x01);

    bus.switched = true;
    // Only switched and code_map_changed() change here; the next step must run LDAA #$02 from
    // other.
    bus.code_map_changed();
    cpu.regs().pc = 0xC000;
    cpu.step();
    EXPECT_EQ(cpu.regs().a, 0x02);
}

} // namespace
} // namespace hc11::test
