// What the services need of a display, a keyboard and a speaker. Two implementations:
// TerminalBackend (ncursesw, terminal_backend.h) and HeadlessBackend (scripted keys in, cells and
// sounds out, headless_backend.h).
#pragma once

#include "key_codes.h"
#include "video_memory.h"

#include <cstdint>

namespace vintrel::screen {

class Backend {
  public:
    virtual ~Backend() = default;

    // 3 (colour) or 7 (monochrome), what the BIOS video mode query answers.
    virtual std::uint8_t video_mode() const = 0;
    // The BIOS data byte 0040:0087h; non-zero leaves the border colour alone.
    virtual std::uint8_t ega_info() const = 0;
    // Bit 4 of 0040:0096h: an enhanced (101/102-key) keyboard.
    virtual bool enhanced_keyboard() const = 0;
    // BIOS keyboard function 03h subfunction 05h.
    virtual void set_typematic(int delay_code, int rate_code) = 0;

    // Make the display show the model (cells, cursor position, shape and visibility).
    virtual void present(const VideoMemory& video) = 0;
    // Blocking read of one raw BIOS key code; shows the model first.
    virtual KeyCode read_key(const VideoMemory& video) = 0;

    // Speaker: a tone of hz for a number of duration units (about 10 ms each); a sweep of the
    // timer divisor from start to end (1193182 / divisor Hz).
    virtual void tone(unsigned hz, unsigned units) = 0;
    virtual void sweep(std::uint16_t start_divisor, std::uint16_t end_divisor, unsigned hold) = 0;
};

} // namespace vintrel::screen
