#include "line_replay.h"

#include <new>

namespace okra {

void LineReplay::expect(std::size_t bytes) {
    // A line takes at least its newline and emits at most a byte per character. Only a hint:
    // a source too large to reserve for grows the records as it goes.
    try {
        entries_.reserve(entries_.size() + bytes);
        bytes_.reserve(bytes_.size() + bytes);
    } catch (const std::bad_alloc&) {
    }
}

void LineReplay::record(bool replayable, bool label, std::uint16_t location,
                        std::span<const std::uint8_t> bytes) {
    if (!replayable || bytes.size() > max_bytes) {
        entries_.push_back({location, not_replayable, false});
        return;
    }
    entries_.push_back({location, static_cast<std::uint8_t>(bytes.size()), label});
    // A few bytes a line: one at a time beats the library call a range insert makes.
    for (std::uint8_t byte : bytes)
        bytes_.push_back(byte);
}

} // namespace okra
