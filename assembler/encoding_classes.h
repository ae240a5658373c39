// How each instruction class is encoded: the class table of the 68HC11 encoder as data.
#pragma once

#include "mnemonic_entry.h"

#include <array>
#include <cstdint>

namespace okra {

enum class Encoding : std::uint8_t {
    inherent,
    relative,
    general, // immediate, direct or extended, X- or Y-indexed
    memory,  // extended or indexed only
    bit_modify,
    bit_branch,
};

inline constexpr std::uint8_t no_prebyte = 0;

struct ClassEncoding {
    Class cls;
    Encoding encoding;
    std::uint8_t prebyte;   // before immediate, direct and extended forms (and inherent_y)
    std::uint8_t prebyte_x; // before X-indexed
    std::uint8_t prebyte_y; // before Y-indexed
    bool word_immediate;    // 16-bit immediate operand
    bool immediate_allowed;
    std::uint8_t y_cycles; // cycles added by Y-indexed
};

// clang-format off
inline constexpr std::array<ClassEncoding, 14> class_encodings{{
    // class                   encoding              P     PX    PY    word   #      Y
    {Class::inherent,       Encoding::inherent,   0x00, 0x00, 0x00, false, false, 0},
    {Class::inherent_y,     Encoding::inherent,   0x18, 0x00, 0x00, false, false, 0},
    {Class::relative,       Encoding::relative,   0x00, 0x00, 0x00, false, false, 0},
    {Class::general,        Encoding::general,    0x00, 0x00, 0x18, false, true,  3},
    {Class::no_immediate,   Encoding::general,    0x00, 0x00, 0x18, false, false, 3},
    {Class::word_immediate, Encoding::general,    0x00, 0x00, 0x18, true,  true,  3},
    {Class::memory,         Encoding::memory,     0x00, 0x00, 0x18, false, true,  1},
    {Class::bit_branch,     Encoding::bit_branch, 0x00, 0x00, 0x18, false, true,  2},
    {Class::bit_modify,     Encoding::bit_modify, 0x00, 0x00, 0x18, false, true,  2},
    {Class::d_compare,      Encoding::general,    0x1A, 0x1A, 0xCD, true,  true,  2},
    {Class::x_word,         Encoding::general,    0x00, 0x00, 0xCD, true,  true,  3},
    {Class::x_store,        Encoding::general,    0x00, 0x00, 0xCD, true,  false, 3},
    {Class::y_word,         Encoding::general,    0x18, 0x1A, 0x18, true,  true,  2},
    {Class::y_store,        Encoding::general,    0x18, 0x1A, 0x18, true,  false, 2},
}};
// clang-format on

// Row of each class code in `class_encodings`, -1 for codes not in it.
inline constexpr std::array<std::int8_t, 256> class_rows = [] {
    std::array<std::int8_t, 256> rows{};
    rows.fill(-1);
    for (std::size_t i = 0; i < class_encodings.size(); ++i)
        rows[static_cast<std::uint8_t>(class_encodings[i].cls)] = static_cast<std::int8_t>(i);
    return rows;
}();

// nullptr for a class code that is not in the table.
inline const ClassEncoding* find_class_encoding(Class cls) {
    std::int8_t row = class_rows[static_cast<std::uint8_t>(cls)];
    return row < 0 ? nullptr : &class_encodings[static_cast<std::size_t>(row)];
}

} // namespace okra
