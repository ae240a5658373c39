// PC attributes to curses colours and video attributes (data in terminal_colours.cpp).
#pragma once

#include "attributes.h"

namespace vintrel::screen {

// The curses colour number (0-7) of a PC colour (0-7).
short curses_colour(int pc_colour);

// How a monochrome display shows an attribute.
struct MonoLook {
    bool invisible, underline, bold, reverse;
};
MonoLook mono_look(Attr a);

} // namespace vintrel::screen
