// Terminal input bytes to raw BIOS key codes. Knows the escape sequences of xterm-like terminals,
// the Linux console and rxvt (cursor keys, editing keys, F1-F12 with Shift/Ctrl/Alt, keypad in
// application mode, keypad Enter as E00Dh), ESC followed by a character as Alt (ESC z and ESC Z
// are Alt-Z), control characters, and UTF-8 text mapped back to code page 437. Unknown sequences
// are dropped whole. Sequences from the terminal's own description can be added.
//
// The caller feeds bytes as they come; while pending() is true it waits at most escape_wait for
// the next byte, and calls input_paused() when none came (a lone ESC is then the Esc key).
#pragma once

#include "key_codes.h"

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vintrel::screen {

class KeyDecoder {
  public:
    static constexpr std::chrono::milliseconds escape_wait{40};

    KeyDecoder();
    // An extra sequence (e.g. from terminfo) and its BIOS code; it wins over the built-in ones.
    void add_sequence(std::string sequence, KeyCode code);

    void feed(std::uint8_t byte);
    bool pending() const { return !buffer_.empty(); }
    void input_paused();
    bool has_key() const { return !keys_.empty(); }
    KeyCode take_key();

  private:
    void settle();
    bool try_extra();
    void emit(KeyCode code) { keys_.push_back(code); }
    void drop(std::size_t n) { buffer_.erase(0, n); }

    std::string buffer_;
    bool discarding_ = false; // inside an overlong sequence, until its final byte
    std::deque<KeyCode> keys_;
    std::vector<std::pair<std::string, KeyCode>> extra_;
};

// All keys in a byte string, as if the input then paused.
std::vector<KeyCode> decode_keys(std::string_view bytes);

} // namespace vintrel::screen
