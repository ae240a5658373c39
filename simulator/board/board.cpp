/*
 * Models the board's memory map and interrupt choice around the CPU. Reads go first through
 * read_pages_, a table of direct pointers for each 256-byte page. A null entry falls back to
 * read_mapped, which handles registers, boot ROM, internal EEPROM and the external bus. The SCI,
 * timer, EEPROM and flash advance lazily: sync brings them to now_, and schedule stores the
 * earliest next_event of the four. map_pages rebuilds the page table when HPRIO is written or the
 * flash's plain_reads state flips. peek repeats the read decoding through side-effect-free calls.
 */
#include "board.h"

#include "boot_rom.h"
#include "register_block.h"

#include <algorithm>
#include <array>

namespace board {

namespace {

// Vector low bytes of the interrupt sources the board can raise, and of the others that
// take part in the priority order.
constexpr std::uint8_t kSci = 0xD6, kTof = 0xDE, kRti = 0xF0, kIrq = 0xF2;

// Fixed order of the I-bit sources, highest first.
constexpr std::array<std::uint8_t, 15> kPriority = {kIrq, kRti, 0xEE, 0xEC, 0xEA, 0xE8, 0xE6, 0xE4,
                                                    0xE2, 0xE0, kTof, 0xDC, 0xDA, 0xD8, kSci};
// The source HPRIO's PSEL3:PSEL0 promotes to the top (0101 is reserved and means IRQ).
constexpr std::array<std::uint8_t, 16> kPromoted = {kTof, 0xDC, 0xDA, 0xD8, kSci, kIrq, kIrq, kRti,
                                                    0xEE, 0xEC, 0xEA, 0xE8, 0xE6, 0xE4, 0xE2, 0xE0};

constexpr std::uint16_t kEepromEnd = InternalEeprom::kBase + InternalEeprom::kSize;

} // namespace

Board::Board() : sci_(txd_, rxd_) {
    reset(BootMode::bootstrap);
}

void Board::reset(BootMode mode) {
    // Both reset values have low nibble 5, which kPromoted maps to IRQ, so after reset no board
    // source is promoted.
    hprio_ = mode == BootMode::bootstrap ? 0xC5 : 0x25;
    plain_.fill(0);
    for (const RegisterBlock::Row& row : RegisterBlock::rows())
        plain_[row.offset] = row.reset;
    sci_.reset(now_);
    timer_.reset(now_);
    eeprom_.reset();
    schedule();
    map_pages();
}

bool Board::boot_rom_visible() const {
    // RBOOT counts only in the special modes.
    return (hprio_ & hprio::kRboot) && (hprio_ & hprio::kSmod);
}

std::uint8_t Board::vector_page() const {
    return special_mode() ? 0xBF : 0xFF;
}

// Returns the vector low byte of the chosen source, or -1. Only SCI, timer overflow and real-time
// interrupt are raised here. Example: with HPRIO's low nibble 0, TOF is promoted, so TOF wins over
// a pending RTI, which would otherwise outrank it in kPriority.
int Board::pending_irq() {
    const bool sci = sci_.interrupt_pending();
    const bool tof = timer_.tof_pending();
    const bool rti = timer_.rti_pending();
    if (!sci && !tof && !rti)
        return -1;
    const auto pending = [&](std::uint8_t vector) {
        return (vector == kSci && sci) || (vector == kTof && tof) || (vector == kRti && rti);
    };
    const std::uint8_t promoted = kPromoted[hprio_ & 0x0F];
    if (pending(promoted))
        return promoted;
    for (const std::uint8_t v : kPriority)
        if (pending(v))
            return v;
    return -1;
}

void Board::sync() {
    sci_.sync(now_);
    timer_.sync(now_);
    eeprom_.sync(now_);
    flash_.sync(now_);
    schedule();
    // Catching up can end a flash load or write cycle, and the page table must then be rebuilt to
    // match.
    if (flash_.plain_reads() != flash_plain_)
        map_pages();
}

void Board::schedule() {
    next_event_ = std::min(
        {sci_.next_event(), timer_.next_event(), eeprom_.next_event(), flash_.next_event()});
}

std::uint8_t Board::read(std::uint16_t address) {
    if (const std::uint8_t* page = read_pages_[address >> 8])
        return page[address & 0xFF];
    return read_mapped(address);
}

// code_map_changed is called before the table is rebuilt, on every remap.
void Board::map_pages() {
    code_map_changed();
    read_pages_.fill(nullptr);
    read_pages_[0] = ram_.data();
    flash_plain_ = flash_.plain_reads();
    // In single-chip mode only page 0 is mapped directly; every other page goes through
    // read_mapped.
    if (!expanded())
        return;
    for (unsigned page = kExternalRam >> 8; page < kFlashWindow >> 8; ++page)
        read_pages_[page] = external_ram_.data() + (page << 8) - kExternalRam;
    // While the flash is loading, busy, in ID mode or has stuck bytes, its pages stay null so
    // reads reach flash_.read.
    if (!flash_plain_)
        return;
    for (unsigned page = kFlashWindow >> 8; page < 0x100; ++page) {
        const bool shadowed = page >= (InternalEeprom::kBase >> 8) && page < 0xC0;
        if (!shadowed) // internal EEPROM and boot ROM decide there
            read_pages_[page] = flash_.cells().data() + (page << 8) - 0x8000;
    }
}

std::uint8_t Board::read_mapped(std::uint16_t address) {
    if (address < ram_.size())
        return ram_[address];
    // The mask selects a 64-byte block, so all of kRegisters to kRegisters + 0x3F reach the
    // register hooks.
    if ((address & 0xFFC0) == kRegisters)
        return read_register(static_cast<std::uint8_t>(address & 0x3F));
    if (address >= InternalEeprom::kBase) {
        if (address >= kBootRomBase && boot_rom_visible())
            return kBootRom[address - kBootRomBase];
        if (address < kEepromEnd && eeprom_.eeon())
            return eeprom_.read(address);
    }
    return read_external(address);
}

// peek uses peek_register and flash_.peek, so it never syncs peripherals or flips the flash's
// toggle bit.
std::uint8_t Board::peek(std::uint16_t address) const {
    if (address < ram_.size())
        return ram_[address];
    if ((address & 0xFFC0) == kRegisters)
        return peek_register(static_cast<std::uint8_t>(address & 0x3F));
    if (address >= InternalEeprom::kBase) {
        if (address >= kBootRomBase && boot_rom_visible())
            return kBootRom[address - kBootRomBase];
        if (address < kEepromEnd && eeprom_.eeon())
            return eeprom_.read(address);
    }
    if (!expanded())
        return 0xFF;
    if (address >= kFlashWindow)
        return flash_.peek(static_cast<std::uint16_t>(address - 0x8000));
    if (address >= kExternalRam)
        return external_ram_[address - kExternalRam];
    return 0xFF;
}

void Board::write(std::uint16_t address, std::uint8_t value) {
    if (address < ram_.size()) {
        ram_[address] = value;
        return;
    }
    if ((address & 0xFFC0) == kRegisters) {
        write_register(static_cast<std::uint8_t>(address & 0x3F), value);
        return;
    }
    if (address >= InternalEeprom::kBase && address < kEepromEnd && eeprom_.eeon())
        eeprom_.write(address, value);
    // The write also goes out on the external bus, where the flash may take it.
    write_external(address, value);
}

std::uint8_t Board::read_external(std::uint16_t address) {
    if (!expanded())
        return 0xFF; // single-chip: no external bus
    if (address >= kFlashWindow)
        return flash_.read(static_cast<std::uint16_t>(address - 0x8000), now_);
    if (address >= kExternalRam)
        return external_ram_[address - kExternalRam];
    return 0xFF;
}

void Board::write_external(std::uint16_t address, std::uint8_t value) {
    if (!expanded())
        return;
    if (address >= kFlashWindow) {
        flash_.write(static_cast<std::uint16_t>(address - 0x8000), value, now_);
        // A flash write may open a load or start a cycle, so next_event_ is pulled earlier without
        // a full schedule.
        next_event_ = std::min(next_event_, flash_.next_event());
        if (flash_.plain_reads() != flash_plain_)
            map_pages();
    } else if (address >= kExternalRam) {
        external_ram_[address - kExternalRam] = value;
    }
}

// A hooked read syncs first so the hook sees current peripheral state. It reschedules afterwards
// because reading can clear flags or change timing.
std::uint8_t Board::read_register(std::uint8_t offset) {
    const RegisterBlock::Row* row = RegisterBlock::at(offset);
    if (!row || !row->read)
        return plain_[offset];
    sync();
    const std::uint8_t v = row->read(*this);
    schedule();
    return v;
}

std::uint8_t Board::peek_register(std::uint8_t offset) const {
    const RegisterBlock::Row* row = RegisterBlock::at(offset);
    return row && row->peek ? row->peek(*this) : plain_[offset];
}

void Board::write_register(std::uint8_t offset, std::uint8_t value) {
    const RegisterBlock::Row* row = RegisterBlock::at(offset);
    if (!row || !row->write) {
        plain_[offset] = value;
        return;
    }
    sync();
    row->write(*this, value);
    schedule();
}

void Board::write_hprio(std::uint8_t value) {
    if (cpu_regs_ && !(cpu_regs_->ccr & hc11::kI))
        return;
    // The low nibble is always writable. In special modes the RBOOT, MDA and IRV bits follow the
    // value, and SMOD can be cleared but never set again.
    std::uint8_t next = static_cast<std::uint8_t>((hprio_ & 0xF0) | (value & 0x0F));
    if (special_mode()) {
        constexpr std::uint8_t kModeBits = hprio::kRboot | hprio::kMda | hprio::kIrv;
        next = static_cast<std::uint8_t>((next & ~kModeBits) | (value & kModeBits));
        if (!(value & hprio::kSmod))
            next = static_cast<std::uint8_t>(next & ~hprio::kSmod); // one way only
    }
    hprio_ = next;
    // The new bits can change boot ROM visibility, so the page table is rebuilt.
    map_pages();
}

} // namespace board
