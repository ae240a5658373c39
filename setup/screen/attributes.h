// PC text attributes: background in bits 4-6, foreground in bits 0-3, blink in bit 7.
#pragma once

#include <cstdint>

namespace vintrel::screen {

using Attr = std::uint8_t;

namespace colour {
inline constexpr Attr Black = 0x0, Blue = 0x1, Green = 0x2, Cyan = 0x3, Red = 0x4, Magenta = 0x5,
                      Brown = 0x6, LightGray = 0x7, DarkGray = 0x8, LightBlue = 0x9,
                      LightGreen = 0xA, LightCyan = 0xB, LightRed = 0xC, LightMagenta = 0xD,
                      Yellow = 0xE, White = 0xF;
} // namespace colour

constexpr Attr make_attr(Attr fg, Attr bg) {
    return static_cast<Attr>((bg & 0x0F) << 4 | (fg & 0x0F));
}
constexpr Attr foreground(Attr a) {
    return a & 0x0F;
}
constexpr Attr background(Attr a) {
    return (a >> 4) & 0x07;
}
constexpr bool blinking(Attr a) {
    return (a & 0x80) != 0;
}

namespace attr {
// The monochrome set the setup screens use on a monochrome display.
inline constexpr Attr MonoNormal = 0x07;
inline constexpr Attr MonoHighlight = 0x0F;
inline constexpr Attr MonoReverse = 0x70;
inline constexpr Attr Shadow = 0x07;     // drop shadow of windows
inline constexpr Attr StatusLine = 0x70; // help status line (row 24) of the services' messages
inline constexpr Attr Blink = 0x80;
} // namespace attr

} // namespace vintrel::screen
