#include "terminal_painter.h"

#include "cp437.h"
#include "terminal_colours.h"

#include <algorithm>

namespace vintrel::screen {

TerminalPainter::TerminalPainter(const TerminalCaps& caps, bool unicode, bool monochrome)
    : caps_(caps), unicode_(unicode), colours_(monochrome ? 0 : caps.colours) {
    if (!caps_.smacs.empty())
        for (std::size_t i = 0; i + 1 < caps_.acsc.size(); i += 2)
            acs_[static_cast<unsigned char>(caps_.acsc[i]) & 0x7F] = caps_.acsc[i + 1];
}

TerminalPainter::Look TerminalPainter::look_of(Attr a) const {
    Look look;
    if (colours_ > 0) {
        const int fg = foreground(a);
        const bool sixteen = colours_ >= 16;
        look.fg = static_cast<short>(curses_colour(fg) + (sixteen && (fg & 8) ? 8 : 0));
        look.bold = !sixteen && (fg & 8) != 0;
        look.bg = curses_colour(background(a));
    } else {
        const MonoLook m = mono_look(a);
        look.bold = m.bold;
        look.ul = m.underline;
        look.rev = m.reverse;
    }
    look.blink = blinking(a);
    return look;
}

void TerminalPainter::set_look(const Look& want, std::string& out) {
    if (pen_known_ && want == pen_)
        return;
    const bool drop = !pen_known_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
                      (pen_.rev && !want.rev) || (pen_.ul && !want.ul);
    if (drop) {
        out += caps_.sgr0;
        if (!caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos)
            in_acs_ = false;
        pen_ = Look{};
    }
    if (want.bold && !pen_.bold)
        out += caps_.bold;
    if (want.blink && !pen_.blink)
        out += caps_.blink;
    if (want.rev && !pen_.rev)
        out += caps_.rev;
    if (want.ul && !pen_.ul)
        out += caps_.smul;
    if (colours_ > 0 && want.fg != pen_.fg)
        out += fill_parameters(caps_.setaf, want.fg);
    if (colours_ > 0 && want.bg != pen_.bg)
        out += fill_parameters(caps_.setab, want.bg);
    pen_ = want;
    pen_known_ = true;
}

void TerminalPainter::put_cell(std::uint8_t ch, Attr a, std::string& out) {
    if (colours_ == 0 && mono_look(a).invisible)
        ch = ' ';
    set_look(look_of(a), out);
    const char acs = unicode_ ? 0 : cp437_acs(ch);
    const char line = acs ? acs_[static_cast<unsigned char>(acs)] : 0;
    if (line != 0 && !in_acs_) {
        out += caps_.smacs;
        in_acs_ = true;
    } else if (line == 0 && in_acs_) {
        out += caps_.rmacs;
        in_acs_ = false;
    }
    if (line != 0)
        out += line;
    else if (unicode_)
        out += cp437_utf8(ch);
    else
        out += cp437_ascii(ch);
}

void TerminalPainter::move_to(int row, int col, std::string& out) {
    if (row == cur_row_ && col == cur_col_)
        return;
    out += fill_parameters(caps_.cup, row, col);
    cur_row_ = row;
    cur_col_ = col;
}

void TerminalPainter::paint(const VideoMemory& video, int rows, int cols, std::string& out) {
    if (!valid_) {
        out += caps_.sgr0;
        in_acs_ = false;
        pen_ = Look{};
        pen_known_ = true;
        out += caps_.clear;
        cur_row_ = cur_col_ = 0;
    }
    const auto cells = video.bytes();
    const int last_row = std::min(rows, kRows);
    const int last_col = std::min(cols, kCols);
    for (int r = 0; r < last_row; ++r)
        for (int c = 0; c < last_col; ++c) {
            const int off = cell_offset(r, c);
            if (valid_ && shown_[off] == cells[off] && shown_[off + 1] == cells[off + 1])
                continue;
            // The terminal's last cell scrolls the screen on terminals that wrap at once.
            const bool corner =
                r == rows - 1 && c == cols - 1 && caps_.auto_margins && !caps_.wrap_glitch;
            if (corner && caps_.rmam.empty())
                continue;
            move_to(r, c, out);
            if (corner)
                out += caps_.rmam;
            put_cell(cells[off], cells[off + 1], out);
            if (corner)
                out += caps_.smam;
            shown_[off] = cells[off];
            shown_[off + 1] = cells[off + 1];
            if (++cur_col_ >= cols) // the cursor waits at the margin: its place is not known
                cur_row_ = cur_col_ = -1;
        }
    valid_ = true;

    const int mode = video.cursor_hidden() ? 0 : video.cursor_start() == 0 ? 2 : 1;
    if (mode != 0) {
        const Pos at = video.cursor();
        move_to(std::min(pos_row(at), rows - 1), std::min(pos_col(at), cols - 1), out);
    }
    if (mode != cursor_mode_) {
        if (mode == 0)
            out += caps_.civis;
        else if (mode == 2 && !caps_.cvvis.empty())
            out += caps_.cnorm + caps_.cvvis;
        else
            out += caps_.cnorm;
        cursor_mode_ = mode;
    }
}

} // namespace vintrel::screen
