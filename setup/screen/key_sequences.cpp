/*
 * Lookup tables for terminal key sequences. Numeric CSI ~ codes, CSI and SS3 final letters, and
 * the Linux console's ESC [ [ letters map to key names, which the decoder turns into codes with
 * modifiers. The application-mode keypad maps straight to BIOS codes. Each lookup scans its table
 * linearly and returns the first match; an empty name or nullopt means an unknown key.
 */
#include "key_sequences.h"

#include <array>

namespace vintrel::screen {

namespace {
struct NumberKey {
    int number;
    std::string_view name;
};
struct CharKey {
    char c;
    std::string_view name;
};
struct CharCode {
    char c;
    KeyCode code;
};

// clang-format off
constexpr std::array<NumberKey, 20> kTilde{{
    {1, "Home"}, {2, "Ins"}, {3, "Del"}, {4, "End"}, {5, "PgUp"}, {6, "PgDn"}, {7, "Home"},
    {8, "End"}, {11, "F1"}, {12, "F2"}, {13, "F3"}, {14, "F4"}, {15, "F5"}, {17, "F6"},
    {18, "F7"}, {19, "F8"}, {20, "F9"}, {21, "F10"}, {23, "F11"}, {24, "F12"},
}};
// The CSI final letters and the SS3 letters have the same entries, so ESC [ A and ESC O A are both
// Up.
constexpr std::array<CharKey, 10> kCsiLetter{{
    {'A', "Up"}, {'B', "Down"}, {'C', "Right"}, {'D', "Left"}, {'H', "Home"}, {'F', "End"},
    {'P', "F1"}, {'Q', "F2"}, {'R', "F3"}, {'S', "F4"},
}};
constexpr std::array<CharKey, 10> kSs3{{
    {'A', "Up"}, {'B', "Down"}, {'C', "Right"}, {'D', "Left"}, {'H', "Home"}, {'F', "End"},
    {'P', "F1"}, {'Q', "F2"}, {'R', "F3"}, {'S', "F4"},
}};
// The keypad in application mode, as the numeric keypad with Num Lock on.
constexpr std::array<CharCode, 18> kSs3Keypad{{
    {'M', 0xE00D}, {'j', 0x372A}, {'k', 0x4E2B}, {'l', 0x332C}, {'m', 0x4A2D}, {'n', 0x532E},
    {'o', 0xE02F}, {'p', 0x5230}, {'q', 0x4F31}, {'r', 0x5032}, {'s', 0x5133}, {'t', 0x4B34},
    {'u', 0x4C35}, {'v', 0x4D36}, {'w', 0x4737}, {'x', 0x4838}, {'y', 0x4939}, {'E', 0x4C00},
}};
constexpr std::array<CharKey, 5> kLinuxF{{
    {'A', "F1"}, {'B', "F2"}, {'C', "F3"}, {'D', "F4"}, {'E', "F5"},
}};
// clang-format on

template <typename Table> std::string_view find_name(const Table& table, char c) {
    // Works on any table whose entries have c and name fields.
    for (const auto& e : table)
        if (e.c == c)
            return e.name;
    return {};
}
} // namespace

// Numbers 1 and 7 both give Home, and 4 and 8 both give End; gaps such as 9, 10, 16 and 22 give an
// empty name.
std::string_view csi_tilde_key(int number) {
    for (const auto& e : kTilde)
        if (e.number == number)
            return e.name;
    return {};
}

std::string_view csi_letter_key(char final) {
    return find_name(kCsiLetter, final);
}

std::string_view ss3_key(char c) {
    return find_name(kSs3, c);
}

// Codes carry a scan code and the character of the Num Lock-on keypad; 'M' gives keypad Enter
// E00Dh, and 'E' gives 4C00h, which has no character.
std::optional<KeyCode> ss3_keypad_code(char c) {
    for (const auto& e : kSs3Keypad)
        if (e.c == c)
            return e.code;
    return std::nullopt;
}

std::string_view linux_function_key(char c) {
    return find_name(kLinuxF, c);
}

} // namespace vintrel::screen
