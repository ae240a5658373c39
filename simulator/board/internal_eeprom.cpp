#include "internal_eeprom.h"

namespace board {

InternalEeprom::InternalEeprom() {
    cells_.fill(0xFF);
}

void InternalEeprom::reset() {
    pprog_ = 0;
    latched_address_.reset();
    epgm_since_ = kNever;
    done_ = false;
    config_ = config_cell_ & 0x0F; // upper bits read 0
}

void InternalEeprom::write_pprog(std::uint8_t v, Cycles now) {
    sync(now);
    v &= 0x1F; // ODD and EVEN are test-mode bits; bit 5 reads 0
    // EPGM switches the programming voltage on only when EELAT was already set.
    if ((v & pprog::kEpgm) && !(pprog_ & pprog::kEelat))
        v = static_cast<std::uint8_t>(v & ~pprog::kEpgm);
    const bool was_on = pprog_ & pprog::kEpgm;
    pprog_ = v;
    if ((v & pprog::kEpgm) && !was_on) {
        epgm_since_ = now;
        done_ = false;
    } else if (!(v & pprog::kEpgm)) {
        epgm_since_ = kNever; // switched off early: the cells did not take it
    }
    if (!(v & pprog::kEelat))
        latched_address_.reset();
}

std::uint8_t InternalEeprom::read(std::uint16_t address) const {
    if (pprog_ & pprog::kEelat)
        return 0xFF;
    return cells_[(address - kBase) % kSize];
}

void InternalEeprom::write(std::uint16_t address, std::uint8_t value) {
    if (!(pprog_ & pprog::kEelat) || (pprog_ & pprog::kEpgm))
        return;
    latched_address_ = address;
    latched_data_ = value;
}

void InternalEeprom::complete() {
    done_ = true;
    if (!latched_address_)
        return;
    const std::uint16_t a = *latched_address_;
    const bool is_config = a == kConfigAddress;
    const std::size_t offset = is_config ? 0 : (a - kBase) % kSize;
    if (pprog_ & pprog::kErase) {
        if (pprog_ & pprog::kByte) {
            if (is_config)
                config_cell_ = 0xFF;
            else
                cells_[offset] = 0xFF;
        } else if (pprog_ & pprog::kRow) {
            if (!is_config)
                for (std::size_t i = offset & ~std::size_t{15}; i < (offset | 15) + 1; ++i)
                    cells_[i] = 0xFF;
        } else {
            // Bulk erase: the whole array; aimed at CONFIG it takes CONFIG too.
            cells_.fill(0xFF);
            if (is_config)
                config_cell_ = 0xFF;
        }
    } else if (is_config) {
        config_cell_ &= latched_data_; // programming only turns ones into zeros
    } else {
        cells_[offset] &= latched_data_;
    }
    changed = true;
}

void InternalEeprom::sync(Cycles now) {
    if (!done_ && epgm_since_ != kNever && now >= epgm_since_ + kProgramTime)
        complete();
}

Cycles InternalEeprom::next_event() const {
    if (!done_ && epgm_since_ != kNever)
        return epgm_since_ + kProgramTime;
    return kNever;
}

} // namespace board
