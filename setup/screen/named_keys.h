// Keys by name and by character, as raw BIOS codes of an enhanced keyboard (US layout), for key
// scripts. Names: "Enter", "KeypadEnter", "Esc", "Tab", "Shift-Tab", "Backspace", "Space",
// "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del" (grey keys),
// "Keypad-Home", "Keypad-Up" ... "Keypad-Del", "Keypad-Center" (Num Lock off), "Keypad+",
// "Keypad-", "Keypad*", "Keypad/", "Keypad.", "Keypad0" ... "Keypad9" (Num Lock on), "F1" ...
// "F12"; "Shift-", "Ctrl-" or "Alt-" before a cursor key, F-key, Tab, Backspace, Enter or Esc
// ("Ctrl-End", "Alt-F1"); "Alt-" before a letter, digit, "-" or "=" ("Alt-Z"); "Ctrl-" before
// a letter ("Ctrl-A").
// Names are case-sensitive.
#pragma once

#include "key_codes.h"

#include <optional>
#include <string_view>

namespace vintrel::screen {

std::optional<KeyCode> named_key(std::string_view name);
// Printable ASCII 20h-7Eh with its main-keyboard scan code; nullopt for anything else.
std::optional<KeyCode> char_key(char c);
// Alt with a character (letters, digits, "-", "="): scan code and 00h; nullopt when none.
std::optional<KeyCode> alt_key(char c);
// Ctrl with a letter: scan code and the control character.
std::optional<KeyCode> ctrl_key(char c);
// The scan code of a printable ASCII character on a US keyboard (0 when it has none).
std::uint8_t scan_code_of(char c);

} // namespace vintrel::screen
