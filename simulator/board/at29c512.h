// The board's Atmel AT29C512 flash (64 K x 8, 512 sectors of 128 bytes) as the chip's
// write logic sees it: software data protection, sector loads closed by the 150 us
// byte-load window, the 10 ms write cycle with DATA polling and toggle bit, chip erase and
// product identification. Addresses here are chip addresses.
#pragma once

#include "sim_time.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace board {

class At29c512 {
  public:
    static constexpr std::size_t kSize = 0x10000;
    static constexpr std::size_t kSector = 128;
    static constexpr Cycles kByteLoadWindow = 300;     // tBLC, 150 us
    static constexpr Cycles kWriteCycle = 10 * kOneMs; // tWC
    static constexpr Cycles kChipErase = 20 * kOneMs;  // tEC

    using Array = std::array<std::uint8_t, kSize>;

    At29c512();

    std::uint8_t read(std::uint16_t address, Cycles now);
    // True while a read is just the array: no load, write cycle, ID mode or stuck byte.
    bool plain_reads() const { return plain_reads_; }
    // What the array holds (no status, no side effect).
    std::uint8_t peek(std::uint16_t address) const;
    void write(std::uint16_t address, std::uint8_t value, Cycles now);
    void sync(Cycles now);
    Cycles next_event() const;

    bool busy() const { return busy_until_ != kNever; }
    bool protection() const { return protected_; }
    void set_protection(bool on) { protected_ = on; }
    Array& cells() { return cells_; }
    const Array& cells() const { return cells_; }
    // Set whenever the array changed; the owner clears it after saving.
    bool changed = false;
    // Fault injection: the byte at this address always reads `value`.
    void set_stuck(std::uint16_t address, std::uint8_t value) {
        stuck_[address] = value;
        update_plain_reads();
    }

  private:
    enum class Command { none, protected_load, unprotect, chip_erase, id_entry, id_exit };
    std::uint8_t stuck_or(std::uint16_t address, std::uint8_t value) const;
    Command match_command();
    void write_byte(std::uint16_t address, std::uint8_t value, Cycles now);
    void start_load(Cycles now);
    void close_load(Cycles now);
    void finish_write_cycle();

    Array cells_;
    bool protected_ = false; // as shipped; kept in the image file by its owner
    bool id_mode_ = false;

    std::vector<std::pair<std::uint16_t, std::uint8_t>> sequence_; // command bytes so far
    Cycles sequence_last_ = 0;

    // The open sector load.
    bool loading_ = false;
    Cycles last_load_write_ = 0;
    std::optional<std::uint16_t> load_sector_;
    std::array<std::optional<std::uint8_t>, kSector> latch_{};
    std::optional<bool> protection_after_; // set by a command, takes effect after its write period

    // The write cycle in progress.
    Cycles busy_until_ = kNever;
    bool erase_all_ = false;
    std::uint8_t last_byte_ = 0xFF; // what DATA polling reports the complement of
    bool toggle_ = false;
    std::map<std::uint16_t, std::uint8_t> stuck_;
    bool plain_reads_ = true;
    void update_plain_reads() {
        plain_reads_ = !loading_ && busy_until_ == kNever && !id_mode_ && stuck_.empty();
    }
};

} // namespace board
