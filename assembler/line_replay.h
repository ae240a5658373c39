// Pass 1 keeps what each line produced; pass 2 without a listing repeats the lines whose
// result cannot differ instead of splitting, evaluating and encoding them again.
#pragma once

#include "large_allocator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace okra {

class LineReplay {
  public:
    struct Entry {
        std::uint16_t location; // where the line started in pass 1
        std::uint8_t count;     // bytes it emitted
        bool label;             // it defined a label at `location`
    };

    // A replay needs every byte of the line on record, so longer lines are assembled again.
    static constexpr std::size_t max_bytes = 64;

    // Pass 1, once per line in order. A line that is not `replayable` is assembled again.
    void record(bool replayable, bool label, std::uint16_t location,
                std::span<const std::uint8_t> bytes);
    // Room for a source of `bytes` more bytes, so that pass 1 seldom copies the records.
    void expect(std::size_t bytes);
    // Start of pass 2.
    void rewind() {
        next_entry_ = 0;
        next_byte_ = 0;
    }
    // Pass 2, once per line in order: the line's entry when it may be replayed starting at
    // `location` (any other start shifts what it encodes), else null.
    const Entry* next(std::uint16_t location) {
        if (next_entry_ >= entries_.size())
            return nullptr;
        const Entry& entry = entries_[next_entry_++];
        if (entry.count == not_replayable)
            return nullptr;
        bytes_at_ = next_byte_;
        next_byte_ += entry.count;
        return entry.location == location ? &entry : nullptr;
    }
    // The bytes of the entry `next` returned last.
    std::span<const std::uint8_t> bytes(const Entry& entry) const {
        return {bytes_.data() + bytes_at_, entry.count};
    }

  private:
    // A count no replayable line has: marks the others without a field of their own.
    static constexpr std::uint8_t not_replayable = 0xFF;

    std::vector<Entry, LargeAllocator<Entry>> entries_;
    std::vector<std::uint8_t, LargeAllocator<std::uint8_t>> bytes_;
    std::size_t next_entry_ = 0;
    std::size_t next_byte_ = 0;
    std::size_t bytes_at_ = 0;
};

} // namespace okra
