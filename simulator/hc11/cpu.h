// The 68HC11 CPU core: registers, one instruction per step, interrupts.
#pragma once

#include <cstdint>

#include "bus.h"

namespace hc11 {

// CCR bits.
enum Ccr : std::uint8_t {
    kC = 0x01, kV = 0x02, kZ = 0x04, kN = 0x08, kI = 0x10, kH = 0x20, kX = 0x40, kS = 0x80
};

struct Registers {
    std::uint8_t a = 0, b = 0;
    std::uint16_t x = 0, y = 0, sp = 0, pc = 0;
    std::uint8_t ccr = kS | kX | kI;
    std::uint16_t d() const { return static_cast<std::uint16_t>(a << 8 | b); }
    void set_d(std::uint16_t v) {
        a = static_cast<std::uint8_t>(v >> 8);
        b = static_cast<std::uint8_t>(v);
    }
};

enum class RunState { running, waiting /* WAI */, stopped /* STOP */ };

class Cpu {
  public:
    explicit Cpu(Bus& bus);

    // Reset: S, X and I set, PC from the reset vector (vector_page():FE).
    void reset();

    // Execute one instruction, or take one pending interrupt, or idle one cycle while
    // in WAI/STOP. Returns the E cycles used (at least 1).
    unsigned step();

    Registers& regs() { return regs_; }
    const Registers& regs() const { return regs_; }
    RunState state() const { return state_; }
    // Address of the instruction the last step executed (for traces, loop detection).
    std::uint16_t last_pc() const { return last_pc_; }

  private:
    Bus& bus_;
    Registers regs_;
    RunState state_ = RunState::running;
    std::uint16_t last_pc_ = 0;
};

} // namespace hc11
