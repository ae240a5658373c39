// Screen, keyboard and sound services of vintrel, over the 80x25 video memory model.
//
// Use:
//     auto terminal = vintrel::screen::TerminalBackend::open();   // throws StartError
//     vintrel::screen::Services svc(*terminal);                   // or a HeadlessBackend
//     svc.attach_parameter_block(block);      // settings are read from it at the moment of use
//     svc.hooks.help_aware_read = [&] { ... };  // see Hooks
//     svc.scr_init(); svc.scr_find_shadow(); svc.kbd_init(); svc.scr_cursor_off();
//     svc.scr_clear(0, pos(0, 0), pos(24, 79), normal);
//     svc.scr_box(0, 0, 24, 79, normal);
//     svc.scr_printf(pos(1, 48), highlight, "%30.30s", title);
//     KeyCode k = svc.kbd_read_plain();        // shows the screen, then waits
//
// Texts are code page 437 bytes (a std::string_view of char; a zero byte ends the text early).
// Positions are position words (pos(row, col)); rectangles are top, left, bottom, right.
// Nothing reaches the terminal until a key is read or flush() is called.
//
// The snow guards and the multitasker shadow of the PC have nothing to act on here: the model is
// the only video buffer, so scr_shadow stays 0 and scr_find_shadow only records that.
#pragma once

#include "attributes.h"
#include "backend.h"
#include "key_codes.h"
#include "video_memory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace vintrel::screen {

// Offsets of the 16-bit settings the services read from the parameter block (same in stored and
// editing form).
namespace setting {
inline constexpr std::size_t SoundEffects = 98;
inline constexpr std::size_t ExplodingWindows = 106;
inline constexpr std::size_t AlarmSound = 108;
inline constexpr std::size_t SnowRemoval = 124;
inline constexpr std::size_t EnhancedKbSpeedup = 1176;
} // namespace setting

// A whole-screen copy (4000 bytes, video memory order), as scr_save_screen takes it.
struct ScreenBuffer {
    std::array<std::uint8_t, kScreenBytes> bytes{};
};
// An open window owns the screen it covered; null when the copy could not be allocated.
using Window = std::unique_ptr<ScreenBuffer>;

struct WindowFrame {
    int top, left, bottom, right;
    Attr attr; // frame and inside
};

// One entry of scr_put_list; the attribute is read from *attr when the entry is written.
struct ListEntry {
    Pos at;
    const std::uint16_t* attr;
    const char* text; // null ends the list
};

// What the services call back into the application for. Each has a working default, so tests
// of the services alone need none; the application replaces them.
struct Hooks {
    // Key read with help: kbd_read, and Alt-Z opens help on the current topic then reads again.
    // Default: kbd_read. kbd_read_plain is built on it.
    std::function<KeyCode()> help_aware_read;
    // Refused key. Default: snd_tone(220, 20) when Alarm sound is non-zero.
    std::function<void()> error_beep;
    // A message on the help status line (row 24). Default: row 24 cleared in 70h, the text from
    // column 40 - length/2 in 70h.
    std::function<void(std::string_view text)> help_status_line;
    // After a failed screen restore. Default: rows 0-23 cleared in 07h, border 0, cursor (0,0);
    // the application's version uses its normal attribute.
    std::function<void()> screen_reset;
};

class Services {
  public:
    explicit Services(Backend& backend);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The parameter block (1190 bytes, owned by the application, must outlive the services or be
    // detached with an empty span). Unattached, every setting reads 0.
    void attach_parameter_block(std::span<const std::uint8_t> block) { block_ = block; }
    std::uint16_t setting_word(std::size_t offset) const;

    Hooks hooks;

    // State, named as the services name it. The line editor changes scr_cursor_top directly and
    // then calls scr_cursor_on.
    int scr_cursor_top = 6;
    int scr_cursor_bottom = 7;
    int scr_cursor_shown = 1;
    int scr_mono = 0;
    int scr_shadow = 0; // always 0: no multitasker shadow buffer exists here
    int kbd_enhanced = 0;

    // Start-up, in this order: scr_init, scr_find_shadow, kbd_init, scr_cursor_off.
    void scr_init();
    void scr_find_shadow();
    std::uint8_t scr_get_mode() const;

    // Writing.
    void scr_puts(Pos at, Attr attr, std::string_view text); // at most 135 characters
    // %d %s %c %X with flags, width and precision; the result is cut at 135 characters.
    void scr_printf(Pos at, Attr attr, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    void scr_put_list(std::span<const ListEntry> entries);
    void scr_putc(int row, int col, std::uint8_t ch, Attr attr);
    void scr_set_attr(Attr attr, int offset); // offset: byte offset of the cell
    void scr_clear(int count, Pos top_left, Pos bottom_right, Attr attr);
    void scr_set_border(int colour);
    void scr_box(int top, int left, int bottom, int right, Attr attr);
    // Needs bottom - top >= 2 and right - left >= 2.
    void scr_explode_box(int top, int left, int bottom, int right, Attr attr);

    // Windows and screen copies. A null buffer fails with the message on the status line.
    bool scr_save_screen(ScreenBuffer* buffer);
    bool scr_restore_screen(const ScreenBuffer* buffer);
    Window scr_open_window(const WindowFrame& frame);
    void scr_close_window(Window window);
    // Cell rectangles: (attribute, character) per cell, row by row.
    std::vector<std::uint8_t> scr_read_cells(int top, int left, int bottom, int right);
    void scr_write_cells(int top, int left, int bottom, int right,
                         std::span<const std::uint8_t> cells);

    // Cursor.
    void scr_cursor_on();
    void scr_cursor_off();
    void scr_goto(int row, int col);
    Pos scr_get_cursor() const;
    void scr_push_cursor();
    void scr_pop_cursor();
    int cursor_depth() const { return cursor_depth_; }

    // Keyboard.
    void kbd_init();
    KeyCode kbd_read();
    KeyCode kbd_read_plain();
    int kbd_yes_no(Pos at, Attr attr, int default_answer);

    // Sound.
    void snd_tone(unsigned hz, unsigned units);
    void snd_sweep(std::uint16_t start_divisor, std::uint16_t end_divisor, unsigned hold);
    void snd_sweep_up();
    void snd_sweep_down();

    // The default hooks, callable from the application's own versions.
    void default_error_beep();
    void default_help_status_line(std::string_view text);
    void default_screen_reset();

    // Show the model on the display now (it is shown anyway before every key read).
    void flush();

    const VideoMemory& video() const { return video_; }
    Backend& backend() { return backend_; }

  private:
    void error_beep();
    void failure_message(std::string_view text);

    Backend& backend_;
    VideoMemory video_;
    std::span<const std::uint8_t> block_;
    std::array<Pos, 6> cursor_stack_{};
    int cursor_depth_ = 0;
};

// The folding rules, exposed for tests and for anyone holding a raw code.
KeyCode fold_read(KeyCode bios_code);
KeyCode fold_plain(KeyCode folded);

} // namespace vintrel::screen
