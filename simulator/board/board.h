// The KORVENA-SBC as the CPU sees it: the 68HC11A1's internal RAM, register block, boot ROM
// and internal EEPROM, and on the external bus (expanded modes only) the RAM at
// $2000-$9FFF and the AT29C512 at $A000-$FFFF (chip address = CPU address - $8000).
//
// Not modelled: INIT (RAM and registers stay at $0000 and $1000), the COP watchdog and clock
// monitor, SPI, A/D, input captures and output compares, pulse accumulator, port pins
// (ports are plain registers), the SCI's wake-up (RWU), XIRQ and IRQ pins.
#pragma once

#include "at29c512.h"
#include "internal_eeprom.h"
#include "sci.h"
#include "serial_line.h"
#include "sim_time.h"
#include "timer.h"

#include <array>
#include <bus.h>
#include <cpu.h>
#include <cstdint>
#include <vector>

namespace board {

enum class BootMode { bootstrap, flash };

namespace hprio {
inline constexpr std::uint8_t kRboot = 0x80, kSmod = 0x40, kMda = 0x20, kIrv = 0x10;
}

class Board : public hc11::Bus {
  public:
    static constexpr std::uint16_t kRegisters = 0x1000;
    static constexpr std::uint16_t kExternalRam = 0x2000;
    static constexpr std::uint16_t kFlashWindow = 0xA000;

    Board();

    // hc11::Bus
    std::uint8_t read(std::uint16_t address) override;
    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t vector_page() const override;
    int pending_irq() override;
    const std::uint8_t* code_page(std::uint8_t page) override { return read_pages_[page]; }

    // The RESET pin: registers and mode as after reset into `mode`; memories keep their data.
    void reset(BootMode mode);
    // What the CPU would read, without side effects.
    std::uint8_t peek(std::uint16_t address) const;

    Cycles now() const { return now_; }
    // Let `cycles` E cycles pass.
    void advance(unsigned cycles) {
        now_ += cycles;
        if (now_ >= next_event_)
            sync();
    }
    // Bring every part up to now; call after feeding RxD from outside.
    void sync();

    // HPRIO writes need the I bit set; the board reads it from the CPU's registers.
    void attach_cpu(const hc11::Registers* regs) { cpu_regs_ = regs; }

    SerialLine& txd() { return txd_; }
    SerialLine& rxd() { return rxd_; }
    Sci& sci() { return sci_; }
    const Sci& sci() const { return sci_; }
    Timer& timer() { return timer_; }
    const Timer& timer() const { return timer_; }
    At29c512& flash() { return flash_; }
    const At29c512& flash() const { return flash_; }
    InternalEeprom& eeprom() { return eeprom_; }
    const InternalEeprom& eeprom() const { return eeprom_; }
    std::array<std::uint8_t, 256>& internal_ram() { return ram_; }
    std::array<std::uint8_t, 0x8000>& external_ram() { return external_ram_; }

    // A register that just keeps what is written.
    std::uint8_t& plain(std::uint8_t offset) { return plain_[offset & 0x3F]; }
    std::uint8_t plain(std::uint8_t offset) const { return plain_[offset & 0x3F]; }
    std::uint8_t hprio() const { return hprio_; }
    bool special_mode() const { return hprio_ & hprio::kSmod; }
    bool expanded() const { return hprio_ & hprio::kMda; }
    bool boot_rom_visible() const;
    // SMOD can only be cleared, RBOOT, MDA and IRV change only in special modes, and the
    // register takes writes only while the I bit is set.
    void write_hprio(std::uint8_t value);

  private:
    std::uint8_t read_mapped(std::uint16_t address);
    // Pages of 256 bytes that read straight from an array; refreshed whenever the map or
    // the flash's state changes.
    void map_pages();
    std::uint8_t read_register(std::uint8_t offset);
    std::uint8_t peek_register(std::uint8_t offset) const;
    void write_register(std::uint8_t offset, std::uint8_t value);
    std::uint8_t read_external(std::uint16_t address);
    void write_external(std::uint16_t address, std::uint8_t value);
    void schedule();

    Cycles now_ = 0;
    Cycles next_event_ = 0;

    SerialLine txd_, rxd_;
    Sci sci_;
    Timer timer_;
    At29c512 flash_;
    InternalEeprom eeprom_;

    std::array<std::uint8_t, 256> ram_{};
    std::array<std::uint8_t, 0x8000> external_ram_{};
    std::array<const std::uint8_t*, 256> read_pages_{};
    bool flash_plain_ = true;
    std::array<std::uint8_t, 64> plain_{}; // registers kept as written (ports etc.)
    std::uint8_t hprio_ = 0;
    const hc11::Registers* cpu_regs_ = nullptr;
};

} // namespace board
