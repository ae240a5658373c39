/*
 * Edits a fixed-width line of text in place on the screen. The buffer always holds exactly w cells
 * padded with blanks. Every edit keeps that length: each erase is paired with a pushed blank, and
 * each insert with a dropped last cell. Before each key the whole buffer is redrawn and the cursor
 * is placed at p. Enter returns the text without trailing blanks, Esc returns nothing, and both
 * leave the cursor hidden in its underline shape.
 */
#include "line_editor.h"

#include <algorithm>

namespace vintrel {

namespace key = screen::key;

namespace {

bool fits_class(KeyCode k, InputClass input) {
    // Only printable ASCII can be typed; control and extended key codes are rejected before the
    // class test.
    if (k < 0x20 || k > 0x7E) {
        return false;
    }
    const char c = static_cast<char>(k);
    const bool digit = c >= '0' && c <= '9';
    switch (input) {
    case InputClass::Any:
        return true;
    case InputClass::Digits:
        return digit;
    case InputClass::Hex:
        return digit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    }
    return false;
}

// Leaves the editor with the cursor hidden and back in its underline shape.
void leave(RunState& run) {
    // The shape is set by the cursor's top line: bottom - 1 gives the underline, and 0 (used in
    // insert mode) a full-height cursor.
    run.svc.scr_cursor_top = run.svc.scr_cursor_bottom - 1;
    run.svc.scr_cursor_off();
}

} // namespace

std::optional<std::string> line_editor(RunState& run, screen::Pos at, Attr attr,
                                       std::string_view initial, int width, InputClass input) {
    auto& svc = run.svc;
    // A width below 1 is treated as 1, so the buffer always has a cell for the cursor.
    const auto w = static_cast<std::size_t>(std::max(width, 1));
    std::string buf(w, ' ');
    std::copy_n(initial.begin(), std::min(initial.size(), w), buf.begin());
    std::size_t p = 0;
    bool insert = false;
    const int row = screen::pos_row(at);
    const int col = screen::pos_col(at);

    svc.scr_cursor_on();
    for (;;) {
        svc.scr_puts(at, attr, buf);
        svc.scr_goto(row, col + static_cast<int>(p));
        const KeyCode k = svc.kbd_read_plain();
        switch (k) {
        case key::Enter: {
            leave(run);
            const auto last = buf.find_last_not_of(' ');
            // A field of blanks only gives an empty string.
            return last == std::string::npos ? std::string() : buf.substr(0, last + 1);
        }
        case key::Esc:
            leave(run);
            return std::nullopt;
        case key::Home:
            p = 0;
            break;
        case key::End: {
            const auto last = buf.find_last_not_of(' ');
            // End moves just past the last non-blank. In "ab  " p becomes 2, and on an all-blank
            // field it becomes 0.
            p = last == std::string::npos ? 0 : last + 1;
            break;
        }
        case key::Left:
            if (p == 0) {
                run.error_beep();
            } else {
                --p;
            }
            break;
        case key::Right:
            // Right stops at the last cell, w - 1.
            if (p + 1 < w) {
                ++p;
            } else {
                run.error_beep();
            }
            break;
        case key::Backspace:
            if (p == 0) {
                run.error_beep();
            } else {
                buf.erase(p - 1, 1);
                buf.push_back(' ');
                --p;
            }
            break;
        case key::Del:
            // After End on a full field p equals w, and Del then does nothing.
            if (p < w) {
                buf.erase(p, 1);
                buf.push_back(' ');
            }
            break;
        case key::CtrlEnd:
            // Ctrl-End blanks from the cursor to the end; Tab below blanks the whole field and
            // returns to the start.
            std::fill(buf.begin() + static_cast<std::ptrdiff_t>(p), buf.end(), ' ');
            break;
        case key::Tab:
            std::fill(buf.begin(), buf.end(), ' ');
            p = 0;
            break;
        case key::Ins:
            insert = !insert;
            svc.scr_cursor_top = insert ? 0 : svc.scr_cursor_bottom - 1;
            svc.scr_cursor_on();
            break;
        default:
            // p >= w only after End on a full field, so typing there beeps.
            if (!fits_class(k, input) || p >= w) {
                run.error_beep();
                break;
            }
            if (insert) {
                buf.insert(p, 1, ' ');
                buf.pop_back(); // the last cell's character is lost
            }
            buf[p++] = static_cast<char>(k);
            break;
        }
    }
}

} // namespace vintrel
