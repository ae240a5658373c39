// The 68HC11A1's 512-byte internal EEPROM with PPROG, and the CONFIG register: an EEPROM
// cell copied into a working latch at reset, so that a newly programmed value takes effect
// after the next reset.
#pragma once

#include "sim_time.h"

#include <array>
#include <cstdint>
#include <optional>

namespace board {

namespace pprog {
inline constexpr std::uint8_t kByte = 0x10, kRow = 0x08, kErase = 0x04, kEelat = 0x02, kEpgm = 0x01;
}

class InternalEeprom {
  public:
    static constexpr std::uint16_t kBase = 0xB600;
    static constexpr std::size_t kSize = 512;
    static constexpr std::uint16_t kConfigAddress = 0x103F;
    static constexpr Cycles kProgramTime = 10 * kOneMs;
    static constexpr std::uint8_t kFactoryConfig = 0x0D; // NOSEC, NOCOP, EEON

    using Array = std::array<std::uint8_t, kSize>;

    InternalEeprom();

    // Reset: PPROG cleared, the CONFIG cell copied into the working register.
    void reset();
    void sync(Cycles now);
    Cycles next_event() const;

    std::uint8_t read_pprog() const { return pprog_; }
    void write_pprog(std::uint8_t v, Cycles now);
    // Array reads: the address path belongs to the programmer while EELAT is set.
    std::uint8_t read(std::uint16_t address) const;
    // A write to the array or to CONFIG ($103F): latched while EELAT is set, else ignored.
    void write(std::uint16_t address, std::uint8_t value);

    bool eeon() const { return config_ & 0x01; }
    std::uint8_t config() const { return config_; }
    std::uint8_t config_cell() const { return config_cell_; }
    void set_config_cell(std::uint8_t v) { config_cell_ = v; }
    Array& cells() { return cells_; }
    const Array& cells() const { return cells_; }
    bool changed = false;

  private:
    void complete();

    Array cells_;
    std::uint8_t config_cell_ = kFactoryConfig;
    std::uint8_t config_ = kFactoryConfig;
    std::uint8_t pprog_ = 0;
    std::optional<std::uint16_t> latched_address_;
    std::uint8_t latched_data_ = 0xFF;
    Cycles epgm_since_ = kNever;
    bool done_ = false;
};

} // namespace board
