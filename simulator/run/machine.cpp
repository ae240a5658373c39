/*
 * Flags a self-loop: the last instruction left PC at its own address, unless its opcode's low byte
 * marks BRSET or BRCLR.
 */
#include "machine.h"

namespace run {

bool Machine::looping() const {
    if (cpu.last_event() != hc11::StepEvent::instruction || cpu.regs().pc != cpu.last_pc())
        return false;
    switch (cpu.last_opcode() & 0xFF) {
    case 0x12: // BRSET / BRCLR, direct and indexed
    case 0x13:
    case 0x1E:
    case 0x1F:
        return false;
    default:
        return true;
    }
}

} // namespace run
