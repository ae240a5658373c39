/*
 * Turns the cell model into terminal output by keeping a copy of what the terminal last showed
 * (shown_) and the terminal state as far as it is known: the pen, whether the line-drawing set is
 * on, and the cursor place, where -1 means unknown. paint compares model and copy cell by cell;
 * for each changed cell move_to picks the shortest cursor movement, and put_cell sets the look
 * through set_look, which writes through add_sgr, then appends the glyph. After invalidate() the
 * next paint resets the pen, clears and sends every cell.
 */
#include "terminal_painter.h"

#include "cp437.h"
#include "terminal_colours.h"

#include <algorithm>
#include <string_view>

namespace vintrel::screen {

namespace {
// The parameters of s when it is one SGR sequence of plain parameters ("\x1b[1;44m" -> "1;44").
bool sgr_parameters(std::string_view s, std::string_view& params) {
    // Needs at least ESC, [ and m; an empty list as in "\x1b[m" is accepted too, since the digit
    // check passes on nothing.
    if (s.size() < 3 || !s.starts_with("\x1b[") || s.back() != 'm')
        return false;
    params = s.substr(2, s.size() - 3);
    return params.find_first_not_of("0123456789;:") == std::string_view::npos;
}

// Where the SGR sequence that s ends with begins, if it ends with one.
std::size_t trailing_sgr(std::string_view s) {
    // Only the last ESC [ is tried, so "\x1b(B\x1b[m" ends in an SGR at offset 3, while a string
    // ending in other bytes gives npos.
    const auto at = s.rfind("\x1b[");
    std::string_view params;
    return at != std::string_view::npos && sgr_parameters(s.substr(at), params) ? at
                                                                                : std::string::npos;
}
} // namespace

TerminalPainter::TerminalPainter(const TerminalCaps& caps, bool unicode, bool monochrome)
    : caps_(caps), unicode_(unicode), colours_(monochrome ? 0 : caps.colours) {
    // acsc lists pairs of a VT100 letter and this terminal's byte for it; without smacs the table
    // stays all zero, so every cell falls back to Unicode or ASCII.
    if (!caps_.smacs.empty())
        for (std::size_t i = 0; i + 1 < caps_.acsc.size(); i += 2)
            acs_[static_cast<unsigned char>(caps_.acsc[i]) & 0x7F] = caps_.acsc[i + 1];
}

TerminalPainter::Look TerminalPainter::look_of(Attr a) const {
    Look look;
    // A foreground value of 14 goes through curses_colour(6), which is 3, and becomes 11 with 16
    // colours, or 3 plus bold with 8; monochrome leaves fg and bg at -1.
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
    // Attributes can only be switched off by the full reset, so losing any of bold, blink, reverse
    // or underline sends sgr0 and rebuilds the pen from nothing.
    const bool drop = !pen_known_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
                      (pen_.rev && !want.rev) || (pen_.ul && !want.ul);
    if (drop) {
        add_sgr(caps_.sgr0, out);
        // A reset that contains rmacs also leaves the line-drawing set, which put_cell must then
        // switch on again.
        if (!caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos)
            in_acs_ = false;
        // After a reset fg and bg are -1, so in colour mode both colours are sent again below.
        pen_ = Look{};
    }
    if (want.bold && !pen_.bold)
        add_sgr(caps_.bold, out);
    if (want.blink && !pen_.blink)
        add_sgr(caps_.blink, out);
    if (want.rev && !pen_.rev)
        add_sgr(caps_.rev, out);
    if (want.ul && !pen_.ul)
        add_sgr(caps_.smul, out);
    if (colours_ > 0 && want.fg != pen_.fg)
        add_sgr(fill_parameters(caps_.setaf, want.fg), out);
    if (colours_ > 0 && want.bg != pen_.bg)
        add_sgr(fill_parameters(caps_.setab, want.bg), out);
    pen_ = want;
    pen_known_ = true;
}

// Attribute strings that follow each other are joined into one SGR sequence where the terminal
// takes parameter lists: the parameters act in order, so the result is the same.
void TerminalPainter::add_sgr(const std::string& s, std::string& out) {
    std::string_view params;
    // Joining needs out to still end exactly where the last joinable SGR ended: "\x1b[0m" followed
    // by "\x1b[1m" becomes "\x1b[0;1m".
    if (caps_.sgr_lists && sgr_end_ == out.size() && sgr_parameters(s, params)) {
        out.pop_back(); // the 'm'
        if (out.ends_with("\x1b["))
            out += '0'; // an empty list is a reset: keep it one
        out += ';';
        out += params;
        out += 'm';
    } else {
        out += s;
        // A string not ending in an SGR leaves sgr_end_ short of the new end, so nothing joins
        // onto it; an empty string changes nothing and keeps the join open.
        if (trailing_sgr(s) == std::string::npos)
            return;
    }
    sgr_end_ = out.size();
}

// The bytes of a cell drawn in the current pen and character set; false if it needs a change.
bool TerminalPainter::glyph(std::uint8_t ch, Attr a, std::string& out) const {
    // Invisible monochrome cells become spaces here as in put_cell, so both give the same bytes.
    if (colours_ == 0 && mono_look(a).invisible)
        ch = ' ';
    // A different look or character set would need control strings, which this const version may
    // not send.
    if (!pen_known_ || look_of(a) != pen_)
        return false;
    const char acs = unicode_ ? 0 : cp437_acs(ch);
    const char line = acs ? acs_[static_cast<unsigned char>(acs)] : 0;
    if ((line != 0) != in_acs_)
        return false;
    if (line != 0)
        out += line;
    else if (unicode_)
        out += cp437_utf8(ch);
    else
        out += cp437_ascii(ch);
    return true;
}

// The unchanged cells of a row between two changed ones, written again as they are shown.
bool TerminalPainter::rewrite_gap(int row, int from, int to, const VideoMemory& video,
                                  std::string& out) const {
    // Each gap cell is taken from the model; paint has passed over these cells because they
    // already match, so rewriting them leaves the screen as it is.
    const auto cells = video.bytes();
    for (int c = from; c < to; ++c) {
        const int off = cell_offset(row, c);
        if (!glyph(cells[off], cells[off + 1], out))
            return false;
    }
    return true;
}

void TerminalPainter::put_cell(std::uint8_t ch, Attr a, std::string& out) {
    if (colours_ == 0 && mono_look(a).invisible)
        ch = ' ';
    set_look(look_of(a), out);
    const char acs = unicode_ ? 0 : cp437_acs(ch);
    const char line = acs ? acs_[static_cast<unsigned char>(acs)] : 0;
    // The line-drawing set is switched only on a change, and set_look may already have left it
    // through sgr0.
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

void TerminalPainter::move_to(int row, int col, const VideoMemory& video, std::string& out) {
    if (row == cur_row_ && col == cur_col_)
        return;
    // cup is the baseline; the shorter ways are tried only on the same row with a known column,
    // and an empty candidate is never picked.
    std::string best = fill_parameters(caps_.cup, row, col);
    const auto consider = [&best](std::string way) {
        if (!way.empty() && way.size() < best.size())
            best = std::move(way);
    };
    if (row == cur_row_ && cur_col_ >= 0) {
        consider(fill_parameters(caps_.hpa, col));
        if (!caps_.cr.empty())
            consider(col == 0 ? caps_.cr
                     : col == 1 && !caps_.cuf1.empty()
                         ? caps_.cr + caps_.cuf1
                         : caps_.cr + fill_parameters(caps_.cuf, col));
        const int n = col - cur_col_;
        if (n < 0) {
            consider(fill_parameters(caps_.cub, -n));
            if (!caps_.cub1.empty() && -n <= 4) {
                std::string steps;
                for (int i = 0; i < -n; ++i)
                    steps += caps_.cub1;
                consider(steps);
            }
        } else {
            consider(fill_parameters(caps_.cuf, n));
            if (n == 1)
                consider(caps_.cuf1);
            std::string same;
            // Each rewritten cell costs at least one byte, so the gap is tried only when it has
            // fewer cells than best has bytes; moving from column 10 to 12 with a 4-byte cuf, two
            // cells in the current look give 2 bytes and win.
            if (static_cast<std::size_t>(n) < best.size() &&
                rewrite_gap(row, cur_col_, col, video, same))
                consider(same);
        }
    }
    out += best;
    cur_row_ = row;
    cur_col_ = col;
}

void TerminalPainter::paint(const VideoMemory& video, int rows, int cols, std::string& out) {
    // Joining is limited to what this call appends, since out may have changed since the last
    // paint.
    sgr_end_ = std::string::npos;
    // The reset and the clear put pen and cursor into known states, so everything sent after them
    // can rely on these.
    if (!valid_) {
        out += caps_.sgr0;
        in_acs_ = false;
        pen_ = Look{};
        pen_known_ = true;
        out += caps_.clear;
        cur_row_ = cur_col_ = 0;
    }
    const auto cells = video.bytes();
    // Only the part of the model that fits the terminal is drawn.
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
            // Without rmam the corner cell is never drawn and its shown_ copy is not updated, so
            // it is tried again on every paint.
            if (corner && caps_.rmam.empty())
                continue;
            move_to(r, c, video, out);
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
        // The cursor is clamped into the terminal, so a model position beyond a smaller terminal
        // lands on its last row or column.
        move_to(std::min(pos_row(at), rows - 1), std::min(pos_col(at), cols - 1), video, out);
    }
    // Visibility strings are sent only when the mode changes; block mode sends cnorm before cvvis
    // and falls back to cnorm alone without cvvis.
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
