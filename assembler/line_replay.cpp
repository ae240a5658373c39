#include "line_replay.h"

namespace okra {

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
