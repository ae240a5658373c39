// BIOS codes of the keys that change with Shift, Ctrl and Alt (data in key_tables.cpp).
#pragma once

#include "key_codes.h"

#include <span>
#include <string_view>

namespace vintrel::screen {

struct ModifiedKey {
    std::string_view name;
    KeyCode plain, shift, ctrl, alt;
};

std::span<const ModifiedKey> modified_keys();
const ModifiedKey* modified_key(std::string_view name);

// Keys without modifier forms (keypad, Enter, Esc, ...), by name.
struct SimpleKey {
    std::string_view name;
    KeyCode code;
};
std::span<const SimpleKey> simple_keys();

// The US keyboard: rows of characters and the scan code of each row's first key.
struct KeyRow {
    std::string_view chars;
    std::uint8_t first_scan;
};
std::span<const KeyRow> us_layout();

} // namespace vintrel::screen
