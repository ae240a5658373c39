// Character classes of the source syntax as lookup tables (one load per character).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace okra {

namespace char_class {

enum : std::uint8_t {
    symbol_start = 1,       // A-Z a-z _ .
    symbol_character = 2,   // symbol start, 0-9, $
    operator_character = 4, // + - * / & % | ^ { }
    number_run = 8,         // 0-9 a-f h q, either case
    field_end = 16,         // blank, tab, newline
    blank = 32,             // blank, tab
};

constexpr std::array<std::uint8_t, 256> make_table() {
    std::array<std::uint8_t, 256> table{};
    auto mark = [&table](std::string_view characters, std::uint8_t bits) {
        for (char c : characters)
            table[static_cast<unsigned char>(c)] |= bits;
    };
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    mark(letters, symbol_start | symbol_character);
    mark("_.", symbol_start | symbol_character);
    mark("0123456789$", symbol_character);
    mark("+-*/&%|^{}", operator_character);
    mark("0123456789abcdefhqABCDEFHQ", number_run);
    mark(" \t\n", field_end);
    mark(" \t", blank);
    return table;
}

inline constexpr std::array<std::uint8_t, 256> table = make_table();

} // namespace char_class

inline bool has_class(char c, std::uint8_t bits) {
    return (char_class::table[static_cast<unsigned char>(c)] & bits) != 0;
}

} // namespace okra
