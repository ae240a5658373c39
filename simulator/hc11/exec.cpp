// Handlers too long for the header: the divides, the multiply and the CCR loads.
#include "exec.h"

#include "dispatch.h"

namespace hc11 {

// X can be cleared but never set by software: only reset and an XIRQ entry set it.
static std::uint8_t load_ccr(std::uint8_t old, std::uint8_t loaded) {
    return static_cast<std::uint8_t>((loaded & ~kX) | (loaded & old & kX));
}

void Exec::tap(Cpu& c) {
    c.irq_held_ = c.cli_delay_ && (c.regs_.ccr & kI) && !(c.regs_.a & kI);
    c.regs_.ccr = load_ccr(c.regs_.ccr, c.regs_.a);
}

void Exec::cli(Cpu& c) {
    c.irq_held_ = c.cli_delay_ && (c.regs_.ccr & kI);
    c.regs_.ccr &= static_cast<u8>(~kI);
}

void Exec::rti(Cpu& c) {
    Registers& r = c.regs_;
    const u8 ccr = pull(c);
    r.b = pull(c);
    r.a = pull(c);
    r.x = pull16(c);
    r.y = pull16(c);
    r.pc = pull16(c);
    r.ccr = load_ccr(r.ccr, ccr);
}

void Exec::swi(Cpu& c) {
    c.push_frame();
    c.regs_.ccr |= kI;
    c.enter_vector(0xF6);
}

void Exec::wai(Cpu& c) {
    c.push_frame();
    c.state_ = RunState::waiting;
}

void Exec::stop(Cpu& c) {
    if (!(c.regs_.ccr & kS))
        c.state_ = RunState::stopped;
}

// The stacked return address is the opcode's first byte (the prebyte, if any).
void Exec::illegal(Cpu& c) {
    c.regs_.pc = c.last_pc_;
    c.push_frame();
    c.regs_.ccr |= kI;
    c.enter_vector(0xF8);
    c.last_event_ = StepEvent::trap;
}

void Exec::mul(Cpu& c) {
    const u16 d = static_cast<u16>(c.regs_.a * c.regs_.b);
    c.regs_.set_d(d);
    alu::put(c.regs_.ccr, kC, alu::bit(d & 0x80, kC));
}

// Divide by zero: quotient $FFFF, C set, D (the remainder) left as it was.
void Exec::idiv(Cpu& c) {
    Registers& r = c.regs_;
    const u16 divisor = r.x;
    if (divisor == 0) {
        r.x = 0xFFFF;
        alu::put(r.ccr, kZ | kV | kC, kC);
        return;
    }
    const u16 d = r.d();
    r.x = static_cast<u16>(d / divisor);
    r.set_d(static_cast<u16>(d % divisor));
    alu::put(r.ccr, kZ | kV | kC, alu::bit(r.x == 0, kZ));
}

// Fraction D/X for D < X; otherwise (X <= D, X = 0 included) an overflow: quotient $FFFF,
// V set, D left as it was, and C set when X was 0.
void Exec::fdiv(Cpu& c) {
    Registers& r = c.regs_;
    const u16 divisor = r.x;
    const u16 d = r.d();
    if (divisor <= d) {
        r.x = 0xFFFF;
        alu::put(r.ccr, kZ | kV | kC, static_cast<u8>(kV | alu::bit(divisor == 0, kC)));
        return;
    }
    const std::uint32_t dividend = static_cast<std::uint32_t>(d) << 16;
    r.x = static_cast<u16>(dividend / divisor);
    r.set_d(static_cast<u16>(dividend % divisor));
    alu::put(r.ccr, kZ | kV | kC, alu::bit(r.x == 0, kZ));
}

} // namespace hc11
