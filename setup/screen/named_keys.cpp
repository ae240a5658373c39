/*
 * Turns key names and characters into raw enhanced-keyboard codes by searching the tables from
 * key_tables.h. The character helpers find a scan code through the US layout rows and pair it with
 * the character, a control character or 00h. named_key tries the simple table, then the plain
 * codes of the modified table, then the Shift-, Ctrl- and Alt- prefixes.
 */
#include "named_keys.h"

#include "key_tables.h"

#include <cctype>

namespace vintrel::screen {

// The first matching row wins, so 'A' and 'a' both give 1Eh.
std::uint8_t scan_code_of(char c) {
    for (const auto& row : us_layout())
        if (const auto i = row.chars.find(c); i != std::string_view::npos)
            return static_cast<std::uint8_t>(row.first_scan + i);
    return 0;
}

std::optional<KeyCode> char_key(char c) {
    if (c < 0x20 || c > 0x7E)
        return std::nullopt;
    return static_cast<KeyCode>(scan_code_of(c) << 8 | static_cast<std::uint8_t>(c));
}

// Input is lower-cased first. Digits map to consecutive high bytes from 78h, so '1' gives 7800h
// and '9' gives 8000h. Space is refused even though it has scan code 39h.
std::optional<KeyCode> alt_key(char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= '1' && c <= '9')
        return static_cast<KeyCode>((0x78 + c - '1') << 8);
    if (c == '0')
        return 0x8100;
    if (c == '-')
        return 0x8200;
    if (c == '=')
        return 0x8300;
    const std::uint8_t scan = scan_code_of(c);
    if (scan == 0 || c == ' ')
        return std::nullopt;
    return static_cast<KeyCode>(scan << 8);
}

std::optional<KeyCode> ctrl_key(char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c < 'a' || c > 'z')
        return std::nullopt;
    // 'a' gives scan 1Eh and control character 01h, so the result is 1E01h.
    return static_cast<KeyCode>(scan_code_of(c) << 8 | (c - 'a' + 1));
}

std::optional<KeyCode> named_key(std::string_view name) {
    for (const auto& k : simple_keys())
        if (k.name == name)
            return k.code;
    if (const auto* k = modified_key(name))
        return k->plain;
    for (std::string_view prefix : {"Shift-", "Ctrl-", "Alt-"}) {
        if (!name.starts_with(prefix))
            continue;
        const auto base = name.substr(prefix.size());
        if (const auto* k = modified_key(base))
            return prefix == "Shift-" ? k->shift : prefix == "Ctrl-" ? k->ctrl : k->alt;
        if (base.size() == 1 && prefix == "Alt-")
            return alt_key(base[0]);
        if (base.size() == 1 && prefix == "Ctrl-")
            return ctrl_key(base[0]);
    }
    return std::nullopt;
}

} // namespace vintrel::screen
