// What the 68HC11 core needs of the board around it.
#pragma once

#include <cstdint>

namespace hc11 {

class Bus {
  public:
    virtual ~Bus() = default;

    virtual std::uint8_t read(std::uint16_t address) = 0;
    virtual void write(std::uint16_t address, std::uint8_t value) = 0;

    // High byte of every vector address: $FF in normal modes, $BF in special modes.
    virtual std::uint8_t vector_page() const = 0;

    // Low byte of the vector of the highest-priority pending maskable interrupt
    // (e.g. $D6 for the SCI), or -1 when none is pending. Asked only when I is clear.
    virtual int pending_irq() = 0;

    // XIRQ pin level asserted (masked by the X bit only).
    virtual bool pending_xirq() { return false; }

    // CONFIG/OPTION effects the core must honour: STOP disabled etc. are CCR-only,
    // so nothing else is needed here.
};

} // namespace hc11
