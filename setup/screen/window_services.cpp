// Whole-screen copies, pop-up windows and cell rectangles.
#include "services.h"

#include <algorithm>
#include <new>

namespace vintrel::screen {

namespace {
constexpr std::string_view kSaveFailed = " Unable to allocate screen storage, press any key...";
constexpr std::string_view kRestoreFailed = " Unable to restore screen, press any key...";

// Unlike the clamping in scroll_up, a corner off the screen or a reversed rectangle rejects the
// whole request.
bool valid_rect(int top, int left, int bottom, int right) {
    return top >= 0 && left >= 0 && bottom < kRows && right < kCols && top <= bottom &&
           left <= right;
}
} // namespace

// Row 24 is saved before the message overwrites it. After one key is read, the row is put back.
void Services::failure_message(std::string_view text) {
    error_beep();
    const auto row24 = scr_read_cells(24, 0, 24, 79);
    if (hooks.help_status_line)
        hooks.help_status_line(text);
    else
        default_help_status_line(text);
    kbd_read();
    scr_write_cells(24, 0, 24, 79, row24);
}

void Services::default_help_status_line(std::string_view text) {
    scr_clear(0, pos(24, 0), pos(24, 79), attr::StatusLine);
    // Centres the text: 52 characters start at column 40 - 26 = 14.
    scr_puts(pos(24, 40 - static_cast<int>(text.size()) / 2), attr::StatusLine, text);
}

// Clears rows 0 to 23 only, leaving row 24 alone, and sets the border to the high nibble of
// MonoNormal.
void Services::default_screen_reset() {
    scr_clear(0, pos(0, 0), pos(23, 79), attr::MonoNormal);
    scr_set_border(attr::MonoNormal >> 4);
    scr_goto(0, 0);
}

bool Services::scr_save_screen(ScreenBuffer* buffer) {
    // With no buffer, the function returns before the sweep, so this path plays only the error
    // beep.
    if (buffer == nullptr) {
        failure_message(kSaveFailed);
        return false;
    }
    if (setting_word(setting::SoundEffects) != 0)
        snd_sweep_up();
    std::ranges::copy(video_.bytes(), buffer->bytes.begin());
    return true;
}

bool Services::scr_restore_screen(const ScreenBuffer* buffer) {
    // The reset runs after the message, so the screen is cleared once the key is read and row 24
    // is back.
    if (buffer == nullptr) {
        failure_message(kRestoreFailed);
        if (hooks.screen_reset)
            hooks.screen_reset();
        else
            default_screen_reset();
        return false;
    }
    if (setting_word(setting::SoundEffects) != 0)
        snd_sweep_down();
    video_.write(0, buffer->bytes);
    return true;
}

// If allocation fails, the handle stays empty. The box is still drawn, and closing it takes the
// restore failure path.
Window Services::scr_open_window(const WindowFrame& frame) {
    Window window;
    try {
        window = std::make_unique<ScreenBuffer>();
    } catch (const std::bad_alloc&) {
        // Shown by the save below; the window is drawn anyway.
    }
    // The copy is taken before the cursor push and the box, so the close brings back exactly the
    // screen underneath.
    scr_save_screen(window.get());
    scr_push_cursor();
    scr_explode_box(frame.top, frame.left, frame.bottom, frame.right, frame.attr);
    // The shadow needs two columns to the right and one row below, so it stays within column 78
    // and row 23. It changes attributes only.
    if (frame.right < 77 && frame.bottom < 23) {
        for (int r = frame.top + 1; r <= frame.bottom; ++r) {
            scr_set_attr(attr::Shadow, cell_offset(r, frame.right + 1));
            scr_set_attr(attr::Shadow, cell_offset(r, frame.right + 2));
        }
        for (int c = frame.right + 2; c >= frame.left + 2; --c)
            scr_set_attr(attr::Shadow, cell_offset(frame.bottom + 1, c));
    }
    return window;
}

void Services::scr_close_window(Window window) {
    // On failure there is nothing to free; on success the buffer goes with the handle.
    scr_restore_screen(window.get());
    scr_pop_cursor();
}

std::vector<std::uint8_t> Services::scr_read_cells(int top, int left, int bottom, int right) {
    std::vector<std::uint8_t> cells;
    if (!valid_rect(top, left, bottom, right))
        return cells;
    cells.reserve(static_cast<std::size_t>((bottom - top + 1) * (right - left + 1) * 2));
    // Each cell is read at the cursor, so the cursor is pushed before the loop and popped after
    // it.
    scr_push_cursor();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            scr_goto(r, c);
            const std::uint16_t v = video_.read_char_attr();
            cells.push_back(static_cast<std::uint8_t>(v >> 8));
            cells.push_back(static_cast<std::uint8_t>(v & 0xFF));
        }
    scr_pop_cursor();
    return cells;
}

void Services::scr_write_cells(int top, int left, int bottom, int right,
                               std::span<const std::uint8_t> cells) {
    if (!valid_rect(top, left, bottom, right))
        return;
    scr_push_cursor();
    std::size_t i = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right && i + 1 < cells.size(); ++c, i += 2) {
            scr_goto(r, c);
            // The span holds the attribute first, so the two bytes are passed in swapped order.
            video_.write_char_attr(cells[i + 1], cells[i], 1);
        }
    scr_pop_cursor();
}

} // namespace vintrel::screen
