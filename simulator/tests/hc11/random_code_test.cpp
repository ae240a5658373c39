// Random bytes as a program, vectors included: the core never leaves its memory, every
// step costs what some instruction or entry of the chip costs, and traps go through $xxF8.
#include "test_machine.h"

#include <gtest/gtest.h>
#include <random>

namespace hc11::test {
namespace {

TEST(RandomCode, RunsWithoutFaultAndChargesPossibleCycles) {
    unsigned traps = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        FlatBus bus;
        for (auto& byte : bus.ram)
            byte = static_cast<std::uint8_t>(rng());
        bus.page = seed % 2 ? 0xFF : 0xBF;
        Cpu cpu(bus);
        cpu.reset();
        for (int n = 0; n < 100000; ++n) {
            if (n % 1000 == 0) {
                if (cpu.state() != RunState::running && rng() % 2)
                    cpu.reset(); // a random STOP or WAI would end the run
                bus.irq = rng() % 3 ? -1 : static_cast<int>(0xD6 + 2 * (rng() % 14));
                bus.xirq = rng() % 5 == 0;
            }
            const unsigned cycles = cpu.step();
            ASSERT_GE(cycles, 1u);
            ASSERT_LE(cycles, 41u);
            if (cpu.last_event() == StepEvent::trap) {
                ++traps;
                ASSERT_EQ(cycles, 14u);
                // read after the step: the frame may have been stacked over the vectors
                ASSERT_EQ(cpu.regs().pc,
                          bus.word(static_cast<std::uint16_t>(bus.page << 8 | 0xF8)));
            }
        }
    }
    EXPECT_GT(traps, 0u); // random code meets undefined opcodes
}

} // namespace
} // namespace hc11::test
