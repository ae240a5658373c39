// A 68HC11 on a flat 64 KB RAM for the core's tests, and the okra bridge that fills it.
#pragma once

#include "cpu.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hc11::test {

class FlatBus : public Bus {
  public:
    std::array<std::uint8_t, 0x10000> ram{};
    std::uint8_t page = 0xFF;
    int irq = -1; // vector low byte of the pending maskable interrupt
    bool xirq = false;
    std::vector<std::uint16_t> writes; // addresses written, in order, when recording
    bool record = false;

    std::uint8_t read(std::uint16_t address) override { return ram[address]; }
    void write(std::uint16_t address, std::uint8_t value) override {
        ram[address] = value;
        if (record)
            writes.push_back(address);
    }
    bool direct_code = false; // offer every page to the core's fetch fast path

    const std::uint8_t* code_page(std::uint8_t number) override {
        return direct_code ? &ram[static_cast<std::size_t>(number) << 8] : nullptr;
    }
    std::uint8_t vector_page() const override { return page; }
    int pending_irq() override { return irq; }
    bool pending_xirq() override { return xirq; }

    void set_word(std::uint16_t address, std::uint16_t value) {
        ram[address] = static_cast<std::uint8_t>(value >> 8);
        ram[static_cast<std::uint16_t>(address + 1)] = static_cast<std::uint8_t>(value);
    }
    std::uint16_t word(std::uint16_t address) const {
        return static_cast<std::uint16_t>(ram[address] << 8 |
                                          ram[static_cast<std::uint16_t>(address + 1)]);
    }
};

// Assembles SOURCE with okra and stores the S1 records into BUS. Throws std::runtime_error
// with okra's output when it reports errors or writes no object.
void assemble(const std::string& source, FlatBus& bus);

// Steps until an instruction branches to itself; returns the E cycles used, the final
// loop instruction excluded. Throws after MAX_STEPS steps.
std::uint64_t run_to_loop(Cpu& cpu, unsigned max_steps = 100000);

// "HnzvC": upper case = set, lower case = clear, unnamed flags unchecked; the letters are
// SXHINZVC. Returns an empty string on a match, otherwise the differences.
std::string compare_flags(std::uint8_t ccr, const std::string& expected);

} // namespace hc11::test
