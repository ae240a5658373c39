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

    // Optional fast path for the instruction stream (opcodes and operand bytes). Return the
    // 256 bytes of page PAGE (addresses PAGE * 256 to PAGE * 256 + 255) when reading any of
    // them has no side effect and gives exactly that byte, or nullptr (the default: every
    // fetch goes through read()). Writes always go through write(), so the page may be
    // live memory. The core asks for every page at its first step, at reset and after
    // code_map_changed(), and keeps the answers in between: call it whenever an answer may
    // change (mode or memory map, a flash write cycle starting or ending, an EEPROM latched
    // or released).
    virtual const std::uint8_t* code_page(std::uint8_t page) {
        (void)page;
        return nullptr;
    }
    void code_map_changed() { ++code_map_version_; }
    std::uint32_t code_map_version() const { return code_map_version_; }

  private:
    std::uint32_t code_map_version_ = 0;
};

} // namespace hc11
