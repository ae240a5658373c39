// A backend without a terminal: keys come from a script, the screen stays in the model, every
// tone and sweep is recorded. For tests and benchmarks.
//
//     HeadlessBackend hb;
//     hb.type("abc").press("Enter").snapshot().press("Esc");
//     Services svc(hb);
//     ...                                   // run the screen code
//     hb.snapshots()[0]                     // text of the screen when the snapshot was reached
//     screen_text(svc.video())              // the screen now (screen_text.h)
//
// When the script runs out, read_key throws NoMoreKeys, so a test never hangs.
#pragma once

#include "backend.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel::screen {

class NoMoreKeys : public std::runtime_error {
  public:
    NoMoreKeys() : std::runtime_error("key script exhausted") {}
};

struct SoundEvent {
    enum class Kind { Tone, Sweep } kind;
    unsigned a; // tone: Hz; sweep: start divisor
    unsigned b; // tone: duration units; sweep: end divisor
    unsigned c; // sweep: hold count
    bool operator==(const SoundEvent&) const = default;
};

struct HeadlessConfig {
    std::uint8_t video_mode = kModeColour;
    std::uint8_t ega_info = 0;
    bool enhanced_keyboard = true;
};

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(HeadlessConfig config = {});

    // Script. Keys are raw BIOS codes; names as in named_keys.h ("Enter", "Up", "Alt-Z", ...).
    HeadlessBackend& key(KeyCode bios_code);
    HeadlessBackend& press(std::string_view name); // throws std::invalid_argument if unknown
    HeadlessBackend& type(std::string_view text);  // printable ASCII, US layout scan codes
    // When reached, the screen text (with attributes when asked) is stored in snapshots().
    HeadlessBackend& snapshot(bool with_attributes = false);
    std::size_t keys_left() const;

    const std::vector<std::string>& snapshots() const { return snapshots_; }
    const std::vector<SoundEvent>& sounds() const { return sounds_; }
    void clear_sounds() { sounds_.clear(); }
    int keys_read() const { return keys_read_; }
    int presents() const { return presents_; }
    bool typematic_set() const { return typematic_set_; }

    std::uint8_t video_mode() const override { return config_.video_mode; }
    std::uint8_t ega_info() const override { return config_.ega_info; }
    bool enhanced_keyboard() const override { return config_.enhanced_keyboard; }
    void set_typematic(int delay_code, int rate_code) override;
    void present(const VideoMemory& video) override;
    KeyCode read_key(const VideoMemory& video) override;
    void tone(unsigned hz, unsigned units) override;
    void sweep(std::uint16_t start_divisor, std::uint16_t end_divisor, unsigned hold) override;

  private:
    struct Step {
        enum class Kind { Key, Snapshot, SnapshotWithAttributes } kind;
        KeyCode code;
    };
    HeadlessConfig config_;
    std::deque<Step> script_;
    std::vector<std::string> snapshots_;
    std::vector<SoundEvent> sounds_;
    int keys_read_ = 0;
    int presents_ = 0;
    bool typematic_set_ = false;
};

} // namespace vintrel::screen
