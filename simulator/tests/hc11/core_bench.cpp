// Speed of the core alone: a bitwise CRC-16 over 24 KB, repeated, on a flat RAM bus.
// Prints simulated E cycles per wall second and the factor over the 2 MHz board.
#include "cpu.h"
#include "test_machine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace {

// At $C000, as okra assembles it:
//   again:  ldx #$2000       ce 20 00
//           ldd #$FFFF       cc ff ff
//   next:   eora 0,x         a8 00
//           ldy #8           18 ce 00 08
//   bit:    asld             05
//           bcc nox          24 04
//           eora #$10        88 10
//           eorb #$21        c8 21
//   nox:    dey              18 09
//           bne bit          26 f5
//           inx              08
//           cpx #$8000       8c 80 00
//           bne next         26 e9
//           std $0000        dd 00
//           bra again        20 df
constexpr std::uint8_t kCrcProgram[] = {0xCE, 0x20, 0x00, 0xCC, 0xFF, 0xFF, 0xA8, 0x00, 0x18,
                                        0xCE, 0x00, 0x08, 0x05, 0x24, 0x04, 0x88, 0x10, 0xC8,
                                        0x21, 0x18, 0x09, 0x26, 0xF5, 0x08, 0x8C, 0x80, 0x00,
                                        0x26, 0xE9, 0xDD, 0x00, 0x20, 0xDF};

void measure(double seconds, bool code_pages) {
    hc11::test::FlatBus bus;
    bus.direct_code = code_pages;
    std::copy(std::begin(kCrcProgram), std::end(kCrcProgram), bus.ram.begin() + 0xC000);
    hc11::Cpu cpu(bus);
    cpu.regs().pc = 0xC000;
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const std::clock_t cpu_start = std::clock();
    std::uint64_t cycles = 0;
    double elapsed = 0;
    do {
        for (int i = 0; i < 1000000; ++i)
            cycles += cpu.step();
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < seconds);
    const double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double rate = static_cast<double>(cycles) / elapsed;
    const double cpu_rate = static_cast<double>(cycles) / cpu_seconds;
    std::printf("hc11 core, CRC-16 over 24 KB on flat RAM, fetches %s:\n"
                "  %.0f M E cycles per wall second = %.0f x real time at 2 MHz\n"
                "  %.0f M E cycles per CPU second = %.0f x (target of the whole simulator: "
                "250 x)\n",
                code_pages ? "from code pages" : "through Bus::read", rate / 1e6, rate / 2e6,
                cpu_rate / 1e6, cpu_rate / 2e6);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    measure(seconds, false);
    measure(seconds, true);
}
