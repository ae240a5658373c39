/*
 * Emulates the flash's write logic on top of a 64 K byte array. Every write passes through
 * write_byte: bytes gather in sequence_ and are matched against the command tables. A finished
 * protected-load or unprotect sequence opens a sector load into latch_. sync closes the load once
 * the byte-load window passes with no new write, and that starts a write cycle. finish_write_cycle
 * then programs the latch or erases the chip, and applies any pending protection change. Time
 * advances only when read, write or sync is called, and next_event tells the owner when to call
 * sync. plain_reads_ is recomputed after state changes so the owner can read cells() directly
 * while it is true.
 */
#include "at29c512.h"

#include <algorithm>
#include <span>

namespace board {

namespace {

struct CommandWrite {
    std::uint16_t address;
    std::uint8_t value;
};

// The command sequences, decoded on A14-A0.
constexpr CommandWrite kProtectedLoad[] = {{0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0xA0}};
constexpr CommandWrite kUnprotect[] = {{0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0x80},
                                       {0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0x20}};
constexpr CommandWrite kEraseChip[] = {{0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0x80},
                                       {0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0x10}};
constexpr CommandWrite kIdEntry[] = {{0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0x90}};
constexpr CommandWrite kIdExit[] = {{0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0xF0}};

constexpr std::uint8_t kManufacturer = 0x1F;
constexpr std::uint8_t kDevice = 0x5D;

} // namespace

At29c512::At29c512() {
    cells_.fill(0xFF);
}

// The empty check keeps the common case, with no injected faults, off the map lookup.
std::uint8_t At29c512::stuck_or(std::uint16_t address, std::uint8_t value) const {
    if (stuck_.empty())
        return value;
    const auto it = stuck_.find(address);
    return it == stuck_.end() ? value : it->second;
}

std::uint8_t At29c512::peek(std::uint16_t address) const {
    return stuck_or(address, cells_[address]);
}

std::uint8_t At29c512::read(std::uint16_t address, Cycles now) {
    sync(now);
    // Example: with last_byte_ 0x5A, bit 7 of its complement is 0x80 and the low six bits are
    // 0x1A, so successive reads alternate between 0xDA and 0x9A until the cycle ends. They then
    // read the programmed 0x5A.
    if (busy()) {
        // DATA polling on I/O7, toggle bit on I/O6 until the write cycle ends.
        toggle_ = !toggle_;
        const auto status = static_cast<std::uint8_t>((~last_byte_ & 0x80) | (toggle_ ? 0x40 : 0) |
                                                      (last_byte_ & 0x3F));
        return stuck_or(address, status);
    }
    // Only offsets 0 and 1 of each 128-byte block answer in ID mode. For example, 0x0080 reads
    // 0x1F and 0x0081 reads 0x5D, while every other address still reads the array.
    if (id_mode_ && (address & 0x7F) < 2)
        return (address & 1) ? kDevice : kManufacturer;
    return peek(address);
}

At29c512::Command At29c512::match_command() {
    struct Candidate {
        std::span<const CommandWrite> writes;
        Command command;
    };
    const Candidate candidates[] = {{kProtectedLoad, Command::protected_load},
                                    {kUnprotect, Command::unprotect},
                                    {kEraseChip, Command::chip_erase},
                                    {kIdEntry, Command::id_entry},
                                    {kIdExit, Command::id_exit}};
    // The result is a command only when sequence_ equals a table exactly. While it is a strict
    // prefix of some table it is kept and none is returned. Example: after AA@5555, 55@2AAA,
    // 80@5555 it is a prefix of both unprotect and chip erase, which differ only in their sixth
    // write.
    bool prefix = false;
    for (const Candidate& c : candidates) {
        if (c.writes.size() < sequence_.size())
            continue;
        const bool same =
            std::equal(sequence_.begin(), sequence_.end(), c.writes.begin(),
                       [](const auto& got, const CommandWrite& want) {
                           return got.first == want.address && got.second == want.value;
                       });
        if (!same)
            continue;
        if (c.writes.size() == sequence_.size())
            return c.command;
        prefix = true;
    }
    if (prefix)
        return Command::none;
    // Clearing on a mismatch is how write_byte learns, from an empty sequence_, that the held
    // writes were data.
    sequence_.clear();
    return Command::none;
}

void At29c512::start_load(Cycles now) {
    loading_ = true;
    last_load_write_ = now;
    load_sector_.reset();
    // Clearing the latch makes offsets that get no byte program as 0xFF.
    latch_.fill(std::nullopt);
}

// t is the moment the window ran out, not the time sync was called, so the write cycle is timed
// from the end of the window.
void At29c512::close_load(Cycles t) {
    loading_ = false;
    // A pending protection change waits here for finish_write_cycle; only a command with no data
    // applies it at once.
    if (load_sector_) {
        busy_until_ = t + kWriteCycle;
        return;
    }
    // A command with no data after it: nothing to program.
    if (protection_after_ && *protection_after_ != protected_) {
        protected_ = *protection_after_;
        changed = true; // the protection state is kept with the image
    }
    protection_after_.reset();
}

void At29c512::finish_write_cycle() {
    busy_until_ = kNever;
    if (erase_all_) {
        cells_.fill(0xFF);
        erase_all_ = false;
        changed = true;
    } else if (load_sector_) {
        // The whole sector is erased, then what was loaded is programmed; bytes not loaded
        // are left erased.
        const std::size_t base = static_cast<std::size_t>(*load_sector_) * kSector;
        // Example: sector 3 covers cells 384 to 511; the whole range is rewritten, so loading one
        // byte still erases the other 127.
        for (std::size_t i = 0; i < kSector; ++i)
            cells_[base + i] = latch_[i].value_or(0xFF);
        changed = true;
    }
    load_sector_.reset();
    latch_.fill(std::nullopt);
    if (protection_after_ && *protection_after_ != protected_) {
        protected_ = *protection_after_;
        changed = true; // the protection state is kept with the image
    }
    protection_after_.reset();
}

void At29c512::write(std::uint16_t address, std::uint8_t value, Cycles now) {
    write_byte(address, value, now);
    update_plain_reads();
}

void At29c512::write_byte(std::uint16_t address, std::uint8_t value, Cycles now) {
    sync(now);
    if (busy())
        return; // the chip takes nothing during its write cycle
    if (loading_) {
        const auto sector = static_cast<std::uint16_t>(address / kSector);
        if (load_sector_ && *load_sector_ != sector) {
            // A byte for another sector ends the load; it is itself lost in the write cycle.
            close_load(now);
            return;
        }
        load_sector_ = sector;
        // A repeated offset within one load keeps the last value written.
        latch_[address % kSector] = value;
        last_load_write_ = now;
        last_byte_ = value;
        return;
    }

    // Commands decode on A14-A0 only, so a write to 0xD555 counts as 0x5555.
    sequence_.push_back({static_cast<std::uint16_t>(address & 0x7FFF), value});
    // The copy is taken before match_command can clear sequence_, and it already holds the current
    // write, so data mistaken for a command prefix can be replayed in full below.
    const std::vector<std::pair<std::uint16_t, std::uint8_t>> held = sequence_;
    const Command command = match_command();
    switch (command) {
    case Command::protected_load:
        sequence_.clear();
        protection_after_ = true;
        start_load(now);
        return;
    case Command::unprotect:
        sequence_.clear();
        protection_after_ = false;
        start_load(now);
        return;
    case Command::chip_erase:
        sequence_.clear();
        erase_all_ = true;
        last_byte_ = 0xFF;
        busy_until_ = now + kChipErase;
        return;
    case Command::id_entry:
    case Command::id_exit:
        sequence_.clear();
        id_mode_ = command == Command::id_entry;
        return;
    case Command::none:
        break;
    }
    // A non-empty sequence_ here means the writes so far are a prefix of some command.
    if (!sequence_.empty())
        return; // part of a command sequence so far

    if (protected_) {
        // Protected: nothing is written, but the chip goes through a write cycle.
        last_byte_ = value;
        // A protected write still keeps the chip busy for the load window plus a full write cycle,
        // with DATA polling on the rejected byte.
        busy_until_ = now + kByteLoadWindow + kWriteCycle;
        return;
    }
    // Unprotected: the writes held as a possible command were data after all.
    start_load(now);
    // Each held byte goes back through write_byte with loading_ set, so it lands in the latch.
    // Held addresses lost A15, so this write's A15 is put back. If a held byte falls in another
    // sector, the load closes and the rest are dropped.
    for (const auto& [a, v] : held) {
        const auto full = static_cast<std::uint16_t>((a & 0x7FFF) | (address & 0x8000));
        write_byte(full, v, now);
        if (!loading_)
            break;
    }
}

void At29c512::sync(Cycles now) {
    // The test is strict, so a write exactly at last_load_write_ + kByteLoadWindow still joins the
    // load. next_event reports one cycle later to match.
    if (loading_ && now > last_load_write_ + kByteLoadWindow)
        close_load(last_load_write_ + kByteLoadWindow);
    // Both steps can run in one call when a long gap covers the window and the whole write cycle
    // after it.
    if (busy() && now >= busy_until_)
        finish_write_cycle();
    update_plain_reads();
}

Cycles At29c512::next_event() const {
    if (loading_)
        return last_load_write_ + kByteLoadWindow + 1;
    return busy_until_;
}

} // namespace board
