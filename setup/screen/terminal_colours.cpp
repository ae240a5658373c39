#include "terminal_colours.h"

#include <array>

namespace vintrel::screen {

namespace {
// PC order: black, blue, green, cyan, red, magenta, brown, light grey.
// curses order: black 0, red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6, white 7.
constexpr std::array<short, 8> kCursesColour{0, 4, 2, 6, 1, 5, 3, 7};
} // namespace

short curses_colour(int pc_colour) {
    return kCursesColour[pc_colour & 7];
}

MonoLook mono_look(Attr a) {
    const int fg = a & 0x07;
    const int bg = (a >> 4) & 0x07;
    MonoLook look{};
    look.bold = (a & 0x08) != 0;
    if (fg == 0 && bg == 0) {
        look.invisible = true;
    } else if (fg == 0 && bg == 7) {
        look.reverse = true;
    } else if (fg == 1) {
        look.underline = true;
    }
    return look;
}

} // namespace vintrel::screen
