/*
 * Holds the constant key tables behind key names and characters, and hands them out as read-only
 * spans. kModified gives, for each key name, the code for plain, Shift, Ctrl and Alt. kSimple
 * gives one code for each name. kUsLayout maps characters to scan codes row by row. modified_key
 * is the only lookup here; callers walk the other spans themselves.
 */
#include "key_tables.h"

#include <array>

namespace vintrel::screen {

namespace {
// clang-format off
constexpr std::array<ModifiedKey, 26> kModified{{
    //  name        plain   shift   ctrl    alt
    {"Home",      0x47E0, 0x47E0, 0x77E0, 0x9700},
    {"Up",        0x48E0, 0x48E0, 0x8DE0, 0x9800},
    {"PgUp",      0x49E0, 0x49E0, 0x84E0, 0x9900},
    {"Left",      0x4BE0, 0x4BE0, 0x73E0, 0x9B00},
    {"Right",     0x4DE0, 0x4DE0, 0x74E0, 0x9D00},
    {"End",       0x4FE0, 0x4FE0, 0x75E0, 0x9F00},
    {"Down",      0x50E0, 0x50E0, 0x91E0, 0xA000},
    {"PgDn",      0x51E0, 0x51E0, 0x76E0, 0xA100},
    {"Ins",       0x52E0, 0x52E0, 0x92E0, 0xA200},
    {"Del",       0x53E0, 0x53E0, 0x93E0, 0xA300},
    {"F1",        0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2",        0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3",        0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4",        0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5",        0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6",        0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7",        0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8",        0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9",        0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10",       0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11",       0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12",       0x8600, 0x8800, 0x8A00, 0x8C00},
    {"Tab",       0x0F09, 0x0F00, 0x9400, 0xA500},
    {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Enter",     0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"Esc",       0x011B, 0x011B, 0x011B, 0x0100},
}};

// Names here are matched whole, so "Keypad-" is a name of its own, apart from the "Keypad-Home"
// family. named_key searches this table before kModified.
constexpr std::array<SimpleKey, 28> kSimple{{
    {"KeypadEnter", 0xE00D}, {"Space", 0x3920},
    {"Keypad-Home", 0x4700}, {"Keypad-Up", 0x4800},   {"Keypad-PgUp", 0x4900},
    {"Keypad-Left", 0x4B00}, {"Keypad-Right", 0x4D00}, {"Keypad-End", 0x4F00},
    {"Keypad-Down", 0x5000}, {"Keypad-PgDn", 0x5100}, {"Keypad-Ins", 0x5200},
    {"Keypad-Del", 0x5300},  {"Keypad-Center", 0x4C00},
    {"Keypad+", 0x4E2B}, {"Keypad-", 0x4A2D}, {"Keypad*", 0x372A}, {"Keypad/", 0xE02F},
    {"Keypad.", 0x532E},
    {"Keypad0", 0x5230}, {"Keypad1", 0x4F31}, {"Keypad2", 0x5032}, {"Keypad3", 0x5133},
    {"Keypad4", 0x4B34}, {"Keypad5", 0x4C35}, {"Keypad6", 0x4D36}, {"Keypad7", 0x4737},
    {"Keypad8", 0x4838}, {"Keypad9", 0x4939},
}};

// Each row's characters sit on consecutive scan codes starting at first_scan: in "qwertyuiop[]",
// 'q' gets 10h and 'e' gets 12h. Shifted rows repeat the first_scan of their unshifted rows, so
// 'Q' and 'q' share a scan code.
constexpr std::array<KeyRow, 11> kUsLayout{{
    {"1234567890-=", 0x02}, {"qwertyuiop[]", 0x10}, {"asdfghjkl;'`", 0x1E}, {"\\", 0x2B},
    {"zxcvbnm,./", 0x2C},   {"!@#$%^&*()_+", 0x02}, {"QWERTYUIOP{}", 0x10},
    {"ASDFGHJKL:\"~", 0x1E}, {"|", 0x2B}, {"ZXCVBNM<>?", 0x2C}, {" ", 0x39},
}};
// clang-format on
} // namespace

std::span<const ModifiedKey> modified_keys() {
    return kModified;
}

// Linear search with an exact, case-sensitive comparison. It returns a pointer into the static
// table, which stays valid for the whole program, or null when no name matches.
const ModifiedKey* modified_key(std::string_view name) {
    for (const auto& k : kModified)
        if (k.name == name)
            return &k;
    return nullptr;
}

std::span<const SimpleKey> simple_keys() {
    return kSimple;
}

std::span<const KeyRow> us_layout() {
    return kUsLayout;
}

} // namespace vintrel::screen
