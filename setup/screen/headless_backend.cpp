/*
 * Keys come from a scripted queue and the screen stays in the model. key, press and type append
 * Key steps, and snapshot appends a marker. read_key consumes the queue in order: at each marker
 * it stores the screen text, and it stops at the next key. Tones and sweeps are only recorded, and
 * present only counts calls, so tests can check how often the screen was shown.
 */
#include "headless_backend.h"

#include "named_keys.h"
#include "screen_text.h"

#include <string>

namespace vintrel::screen {

HeadlessBackend::HeadlessBackend(HeadlessConfig config) : config_(config) {}

HeadlessBackend& HeadlessBackend::key(KeyCode bios_code) {
    script_.push_back({Step::Kind::Key, bios_code});
    return *this;
}

HeadlessBackend& HeadlessBackend::press(std::string_view name) {
    const auto code = named_key(name);
    if (!code)
        throw std::invalid_argument("unknown key name: " + std::string(name));
    return key(*code);
}

// Characters are checked one at a time, so a bad character throws after the earlier ones are
// already queued.
HeadlessBackend& HeadlessBackend::type(std::string_view text) {
    for (char c : text) {
        const auto code = char_key(c);
        if (!code)
            throw std::invalid_argument("not a printable ASCII character in: " + std::string(text));
        key(*code);
    }
    return *this;
}

HeadlessBackend& HeadlessBackend::snapshot(bool with_attributes) {
    script_.push_back(
        {with_attributes ? Step::Kind::SnapshotWithAttributes : Step::Kind::Snapshot, 0});
    return *this;
}

// Pending snapshot markers are not counted; only Key steps are.
std::size_t HeadlessBackend::keys_left() const {
    std::size_t n = 0;
    for (const auto& s : script_)
        n += s.kind == Step::Kind::Key ? 1 : 0;
    return n;
}

void HeadlessBackend::set_typematic(int, int) {
    typematic_set_ = true;
}

void HeadlessBackend::present(const VideoMemory&) {
    ++presents_;
}

// Each read counts as a presentation, as with a real backend that shows the model before waiting.
KeyCode HeadlessBackend::read_key(const VideoMemory& video) {
    present(video);
    // Snapshot markers after the last key are still taken, because the loop empties the queue
    // before throwing NoMoreKeys.
    while (!script_.empty()) {
        const Step step = script_.front();
        script_.pop_front();
        switch (step.kind) {
        case Step::Kind::Key:
            ++keys_read_;
            return step.code;
        case Step::Kind::Snapshot:
            snapshots_.push_back(screen_text(video));
            break;
        case Step::Kind::SnapshotWithAttributes:
            snapshots_.push_back(screen_text_and_attributes(video));
            break;
        }
    }
    throw NoMoreKeys();
}

void HeadlessBackend::tone(unsigned hz, unsigned units) {
    sounds_.push_back({SoundEvent::Kind::Tone, hz, units, 0});
}

void HeadlessBackend::sweep(std::uint16_t start_divisor, std::uint16_t end_divisor, unsigned hold) {
    sounds_.push_back({SoundEvent::Kind::Sweep, start_divisor, end_divisor, hold});
}

} // namespace vintrel::screen
