// The backend on a real terminal, through the terminal description (ncursesw's terminfo layer).
//
// Cells are drawn as Unicode (code page 437 table) when the locale is UTF-8, otherwise with the
// terminal's line-drawing set and ASCII stand-ins. Attributes become 16 foreground and 8
// background colours with blink; without colours (or with monochrome asked for) the display is
// a monochrome one (video mode 7): 07h normal, 0Fh bold, 70h reverse, 01h underline. Only changed
// cells are sent (TerminalPainter). Keys are read raw and decoded by KeyDecoder (Esc answers after
// 40 ms); a resize redraws from the model. The tone is the terminal bell; sweeps are silent; the
// key repeat rate is the terminal's own, so the typematic call does nothing. Ctrl-C, SIGTERM and
// hang-up give the terminal back before the program ends; Ctrl-Z and Ctrl-S are ordinary keys.
// Input that ends (hang-up) reads as Esc from then on, so every screen leaves and nothing hangs.
// One TerminalBackend may exist at a time.
#pragma once

#include "backend.h"
#include "key_decoder.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace vintrel::screen {

// The terminal cannot be used (not a terminal, unknown type, smaller than 80x25). The
// application prints "VINTREL Error: " and what() and exits with status 255.
class StartError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TerminalOptions {
    std::FILE* out = nullptr;   // default stdout
    std::FILE* in = nullptr;    // default stdin
    const char* term = nullptr; // default $TERM
    bool monochrome = false;    // e.g. when NO_COLOR is set
};

class TerminalBackend : public Backend {
  public:
    // Throws StartError. The terminal is given back (endwin) when the backend is destroyed.
    static std::unique_ptr<TerminalBackend> open(const TerminalOptions& options = {});
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    std::uint8_t video_mode() const override;
    std::uint8_t ega_info() const override { return 0x60; } // VGA-class: no border colour
    bool enhanced_keyboard() const override { return true; }
    void set_typematic(int, int) override {}
    void present(const VideoMemory& video) override;
    KeyCode read_key(const VideoMemory& video) override;
    void tone(unsigned hz, unsigned units) override;
    void sweep(std::uint16_t, std::uint16_t, unsigned) override {}

    bool unicode() const;

    struct Impl;

  private:
    explicit TerminalBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace vintrel::screen
