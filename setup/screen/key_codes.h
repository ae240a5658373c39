// Key codes of the keyboard services: 16 bits, scan code in the high byte, character in the low
// byte, as the PC BIOS keyboard read (function 10h) gives them.
//
// Backends deliver raw BIOS codes (namespace bios); kbd_read folds them and kbd_read_plain folds
// further (namespace key holds what the application compares against).
#pragma once

#include <cstdint>

namespace vintrel::screen {

using KeyCode = std::uint16_t;

// Raw BIOS codes as an enhanced keyboard reports them (what a backend's read_key returns).
namespace bios {
inline constexpr KeyCode Enter = 0x1C0D;
inline constexpr KeyCode KeypadEnter = 0xE00D;
inline constexpr KeyCode Esc = 0x011B;
inline constexpr KeyCode Tab = 0x0F09;
inline constexpr KeyCode ShiftTab = 0x0F00;
inline constexpr KeyCode Backspace = 0x0E08;
inline constexpr KeyCode CtrlBackspace = 0x0E7F;
inline constexpr KeyCode Space = 0x3920;
inline constexpr KeyCode AltZ = 0x2C00;
// The separate cursor block ("grey" keys): scan code and E0h.
inline constexpr KeyCode Home = 0x47E0;
inline constexpr KeyCode Up = 0x48E0;
inline constexpr KeyCode PgUp = 0x49E0;
inline constexpr KeyCode Left = 0x4BE0;
inline constexpr KeyCode Right = 0x4DE0;
inline constexpr KeyCode End = 0x4FE0;
inline constexpr KeyCode Down = 0x50E0;
inline constexpr KeyCode PgDn = 0x51E0;
inline constexpr KeyCode Ins = 0x52E0;
inline constexpr KeyCode Del = 0x53E0;
inline constexpr KeyCode CtrlEnd = 0x75E0;
inline constexpr KeyCode CtrlHome = 0x77E0;
// The numeric keypad with Num Lock off: scan code and 00h.
inline constexpr KeyCode KeypadHome = 0x4700;
inline constexpr KeyCode KeypadUp = 0x4800;
inline constexpr KeyCode KeypadPgUp = 0x4900;
inline constexpr KeyCode KeypadLeft = 0x4B00;
inline constexpr KeyCode KeypadRight = 0x4D00;
inline constexpr KeyCode KeypadEnd = 0x4F00;
inline constexpr KeyCode KeypadDown = 0x5000;
inline constexpr KeyCode KeypadPgDn = 0x5100;
inline constexpr KeyCode KeypadIns = 0x5200;
inline constexpr KeyCode KeypadDel = 0x5300;
inline constexpr KeyCode KeypadPlus = 0x4E2B;
inline constexpr KeyCode KeypadMinus = 0x4A2D;
inline constexpr KeyCode KeypadStar = 0x372A;
inline constexpr KeyCode KeypadSlash = 0xE02F;
inline constexpr KeyCode F1 = 0x3B00; // F2-F10 follow: 3C00h ... 4400h
inline constexpr KeyCode F11 = 0x8500;
inline constexpr KeyCode F12 = 0x8600;
} // namespace bios

// Codes after folding. kbd_read: ordinary characters become 00cc (Space 0020h); keys without a
// character keep their BIOS form, grey keys with E0h in the low byte (bios::Up stays 48E0h);
// Backspace (0E08h), keypad keys (372Ah and up, such as 4E2Bh) and keypad Enter (E00Dh) are kept.
// kbd_read_plain: grey keys lose the E0h (48E0h -> 4800h), keys with a character lose the scan
// code (0E08h -> 0008h, E00Dh -> 000Dh). The values below are kbd_read_plain results; Enter, Esc,
// Tab and Alt-Z are also what kbd_read gives.
namespace key {
inline constexpr KeyCode Enter = 0x000D;
inline constexpr KeyCode KeypadEnter = 0xE00D; // kbd_read only; kbd_read_plain gives Enter
inline constexpr KeyCode Esc = 0x001B;
inline constexpr KeyCode Tab = 0x0009;
inline constexpr KeyCode Backspace = 0x0008; // kbd_read gives bios::Backspace (0E08h)
inline constexpr KeyCode Space = 0x0020;
inline constexpr KeyCode AltZ = 0x2C00; // help
inline constexpr KeyCode Home = 0x4700;
inline constexpr KeyCode Up = 0x4800;
inline constexpr KeyCode PgUp = 0x4900;
inline constexpr KeyCode Left = 0x4B00;
inline constexpr KeyCode Right = 0x4D00;
inline constexpr KeyCode End = 0x4F00;
inline constexpr KeyCode Down = 0x5000;
inline constexpr KeyCode PgDn = 0x5100;
inline constexpr KeyCode Ins = 0x5200;
inline constexpr KeyCode Del = 0x5300;
inline constexpr KeyCode CtrlEnd = 0x7500;

// The grey (separate cursor block) form of a key as kbd_read returns it: grey(key::PgUp) = 49E0h.
// The help viewer, which reads with kbd_read, accepts both forms.
constexpr KeyCode grey(KeyCode k) {
    return static_cast<KeyCode>((k & 0xFF00) | 0x00E0);
}
} // namespace key

} // namespace vintrel::screen
