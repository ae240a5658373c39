// The 68HC11 core: instruction stepping, interrupt entry, WAI and STOP.
//
// Not modelled:
// - bus cycles as such: an instruction reads and writes only the bytes it uses (no dummy
//   reads, no idle-cycle addresses); its E cycles are charged as one sum per step.
// - special test mode: TEST ($00) traps as an illegal opcode, as in every other mode.
// - the STOP recovery delay (OPTION.DLY) and the clock monitor: a STOP ends at once
//   when XIRQ or the IRQ pin asks; COP and clock-monitor resets are the board's business.
// - interrupts are recognised at instruction boundaries only; after CLI or TAP clear I
//   there is no delay unless set_cli_delay() asks for one instruction.
#include "cpu.h"

#include "dispatch.h"
#include "exec.h"

namespace hc11 {

namespace {
constexpr std::uint8_t kXirqVector = 0xF4;
constexpr std::uint8_t kIrqPinVector = 0xF2;
constexpr std::uint8_t kResetVector = 0xFE;
} // namespace

// The bus may still be under construction: its code pages are asked at the first step.
Cpu::Cpu(Bus& bus) : bus_(bus), code_map_version_(bus.code_map_version() - 1) {}

void Cpu::reset() {
    refresh_code_pages();
    regs_.ccr |= kS | kX | kI;
    state_ = RunState::running;
    irq_held_ = false;
    enter_vector(kResetVector);
    last_pc_ = regs_.pc;
    last_opcode_ = 0;
    last_event_ = StepEvent::interrupt;
}

// PCL, PCH, IYL, IYH, IXL, IXH, A, B, CCR: B ends below A.
void Cpu::push_frame() {
    Exec::push16(*this, regs_.pc);
    Exec::push16(*this, regs_.y);
    Exec::push16(*this, regs_.x);
    Exec::push(*this, regs_.a);
    Exec::push(*this, regs_.b);
    Exec::push(*this, regs_.ccr);
}

void Cpu::enter_vector(std::uint8_t low) {
    regs_.pc = Exec::read16(*this, static_cast<std::uint16_t>(bus_.vector_page() << 8 | low));
}

// Asked for all pages at once: the map changes seldom (mode, flash and EEPROM cycles).
void Cpu::refresh_code_pages() {
    code_map_version_ = bus_.code_map_version();
    for (unsigned page = 0; page < code_pages_.size(); ++page)
        code_pages_[page] = bus_.code_page(static_cast<std::uint8_t>(page));
}

unsigned Cpu::step() {
    if (bus_.code_map_version() != code_map_version_) [[unlikely]]
        refresh_code_pages();
    if (state_ != RunState::running) [[unlikely]]
        return step_halted();

    if (!(regs_.ccr & kX) && bus_.pending_xirq()) [[unlikely]] {
        push_frame();
        regs_.ccr |= kX | kI;
        enter_vector(kXirqVector);
        last_event_ = StepEvent::interrupt;
        return kInterruptCycles;
    }
    if (!(regs_.ccr & kI)) {
        const int vector = irq_held_ ? -1 : bus_.pending_irq();
        irq_held_ = false;
        if (vector >= 0) [[unlikely]] {
            push_frame();
            regs_.ccr |= kI;
            enter_vector(static_cast<std::uint8_t>(vector));
            last_event_ = StepEvent::interrupt;
            return kInterruptCycles;
        }
    }

    last_pc_ = regs_.pc;
    last_event_ = StepEvent::instruction;
    unsigned opcode = Exec::fetch(*this);
    const Dispatch* entry = &kDispatch[0][opcode];
    if (entry->next_page) [[unlikely]] {
        const std::uint8_t second = Exec::fetch(*this);
        entry = &kDispatch[entry->next_page][second];
        opcode = opcode << 8 | second;
    }
    last_opcode_ = static_cast<std::uint16_t>(opcode);
    return entry->execute(*this);
}

// WAI: the frame is already stacked, so a wake-up only fetches the vector.
// STOP: XIRQ with X set resumes after the STOP; otherwise a full interrupt entry.
unsigned Cpu::step_halted() {
    const bool xirq = bus_.pending_xirq();
    int vector = -1;
    if (xirq && !(regs_.ccr & kX))
        vector = kXirqVector;
    else if (!(regs_.ccr & kI))
        vector = bus_.pending_irq();

    if (state_ == RunState::waiting) {
        if (vector < 0) {
            last_event_ = StepEvent::idle;
            return 1;
        }
        state_ = RunState::running;
        regs_.ccr |= vector == kXirqVector ? kX | kI : kI;
        enter_vector(static_cast<std::uint8_t>(vector));
        last_event_ = StepEvent::interrupt;
        return kVectorFetchCycles;
    }

    // Stopped: the clocks are off, so only the XIRQ and IRQ pins can end it.
    if (xirq && (regs_.ccr & kX)) {
        state_ = RunState::running;
        last_event_ = StepEvent::idle;
        return 1;
    }
    if (vector != kXirqVector && vector != kIrqPinVector) {
        last_event_ = StepEvent::idle;
        return 1;
    }
    state_ = RunState::running;
    push_frame();
    regs_.ccr |= vector == kXirqVector ? kX | kI : kI;
    enter_vector(static_cast<std::uint8_t>(vector));
    last_event_ = StepEvent::interrupt;
    return kInterruptCycles;
}

} // namespace hc11
