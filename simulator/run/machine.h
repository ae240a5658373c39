// The board with its CPU: reset and one step at a time, simulated time kept by the board.
#pragma once

#include "board/board.h"

#include <cpu.h>

namespace run {

struct Machine {
    Machine() { board.attach_cpu(&cpu.regs()); }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    void reset(board::BootMode mode) {
        board.sync();
        board.reset(mode);
        cpu.reset();
    }
    unsigned step() {
        const unsigned cycles = cpu.step();
        board.advance(cycles);
        return cycles;
    }
    // The last step was an instruction that went to its own address (BRSET/BRCLR polling
    // a flag excepted: something else may change it).
    bool looping() const;

    board::Board board;
    hc11::Cpu cpu{board};
};

} // namespace run
