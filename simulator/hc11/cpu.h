// The 68HC11 CPU core: registers, one instruction per step, interrupts.
#pragma once

#include "bus.h"

#include <array>
#include <cstdint>

namespace hc11 {

// CCR bits.
enum Ccr : std::uint8_t {
    kC = 0x01,
    kV = 0x02,
    kZ = 0x04,
    kN = 0x08,
    kI = 0x10,
    kH = 0x20,
    kX = 0x40,
    kS = 0x80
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

// What the last step did.
enum class StepEvent {
    instruction, // executed the instruction at last_pc()
    interrupt,   // entered an interrupt (or the wake-up from WAI)
    trap,        // an illegal opcode at last_pc() entered the illegal-opcode vector
    idle         // waited one cycle in WAI or STOP
};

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
    // Opcode of that instruction: prebyte ($18, $1A, $CD or 0) in the high byte.
    std::uint16_t last_opcode() const { return last_opcode_; }
    StepEvent last_event() const { return last_event_; }

    // Off (the default): an interrupt left pending by CLI or TAP clearing I is taken before
    // the next instruction. On: one more instruction runs first, so CLI then SEI lets
    // nothing in (the chip's documents leave this open).
    void set_cli_delay(bool on) { cli_delay_ = on; }

  private:
    friend struct Exec;

    unsigned step_halted();
    void refresh_code_pages();
    void push_frame();
    void enter_vector(std::uint8_t low);

    Bus& bus_;
    Registers regs_;
    RunState state_ = RunState::running;
    std::uint16_t last_pc_ = 0;
    std::uint16_t last_opcode_ = 0;
    StepEvent last_event_ = StepEvent::instruction;
    bool cli_delay_ = false;
    bool irq_held_ = false; // the one-instruction delay after I was cleared is running

    // Bus::code_page answers, as of code_map_version_.
    std::array<const std::uint8_t*, 256> code_pages_{};
    std::uint32_t code_map_version_;
};

} // namespace hc11
