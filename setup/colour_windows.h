// The windows of the terminal program whose colour pairs the colour page edits, in list
// order (which is not block order: the phone directory's pair sits before the macro window's).
#pragma once

#include <array>
#include <cstdint>

namespace vintrel {

struct ColourWindow {
    int row;
    const char* text;        // written at column 9
    std::uint16_t colour;    // block offset of the colour word
    std::uint16_t highlight; // block offset of the hi-lighted word
};

inline constexpr std::array<ColourWindow, 6> kColourWindows = {{
    {5, " HELP MENU WINDOW ", 10, 12},
    {6, " LINE SETTINGS WINDOW ", 14, 16},
    {7, " STATUS LINE COLORS ", 18, 20},
    {8, " FILE TRANSFER WINDOW ", 26, 28},
    {9, " KEYBOARD MACRO WINDOW ", 34, 36},
    {10, " PHONE DIRECTORY WINDOW ", 30, 32},
}};

} // namespace vintrel
