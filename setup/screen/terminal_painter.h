// Turns changes of the cell model into terminal output, using the terminal description's
// strings: only changed cells are sent, the shortest cursor movement before each run of them, and
// only the colour and video-attribute changes between one cell and the next.
//
// (The curses screen layer was measured sending separate resets after every update; for one menu
// bar move that alone put it past 70 bytes, so the backend paints through the terminfo layer.)
#pragma once

#include "attributes.h"
#include "key_codes.h"
#include "video_memory.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vintrel::screen {

// The terminal description strings the painter uses; empty when the terminal lacks one.
struct TerminalCaps {
    std::string cup;                      // cursor address (row, column), a parameterised string
    std::string hpa;                      // cursor to a column of its row, parameterised
    std::string cub, cuf, cub1, cuf1, cr; // cursor left/right by n (parameterised) or by one
    std::string clear;                    // clear the screen
    std::string sgr0, bold, blink, rev, smul;
    std::string setaf, setab; // parameterised colour strings
    int colours = 0;          // 0: monochrome
    bool sgr_lists = false;   // the terminal's own attribute string lists several SGR parameters
    std::string smacs, rmacs, acsc, enacs; // line-drawing set, its character pairs, enabling
    std::string civis, cnorm, cvvis;       // cursor invisible, normal, very visible
    std::string smcup, rmcup, smkx, rmkx;  // full-screen mode, keypad transmit mode
    std::string bel;
    std::string rmam, smam; // automatic margins off/on
    bool auto_margins = false, wrap_glitch = false;
    int default_rows = 0, default_cols = 0; // the description's size, when the device has none
    std::vector<std::pair<std::string, KeyCode>> keys; // key strings starting with ESC
};

// Loads the strings of a terminal type (setupterm). Throws std::runtime_error if unknown.
TerminalCaps load_terminal_caps(const char* term, int fd);
// A parameterised string with its parameters filled in.
std::string fill_parameters(const std::string& cap, int p1, int p2 = 0);

class TerminalPainter {
  public:
    TerminalPainter(const TerminalCaps& caps, bool unicode, bool monochrome);

    // Appends to out what makes the terminal (rows x cols) show the model: the changed cells,
    // or everything after invalidate().
    void paint(const VideoMemory& video, int rows, int cols, std::string& out);
    // The terminal's contents are unknown (cleared or resized): the next paint sends all.
    void invalidate() { valid_ = false; }
    bool colour() const { return colours_ > 0; }

  private:
    struct Look {
        short fg = -1, bg = -1;
        bool bold = false, blink = false, rev = false, ul = false;
        bool operator==(const Look&) const = default;
    };
    Look look_of(Attr a) const;
    void set_look(const Look& want, std::string& out);
    void put_cell(std::uint8_t ch, Attr a, std::string& out);
    void move_to(int row, int col, const VideoMemory& video, std::string& out);
    void add_sgr(const std::string& s, std::string& out);
    bool glyph(std::uint8_t ch, Attr a, std::string& out) const;
    bool rewrite_gap(int row, int from, int to, const VideoMemory& video, std::string& out) const;

    const TerminalCaps& caps_;
    bool unicode_;
    int colours_;
    std::array<char, 128> acs_{}; // VT100 letter -> this terminal's character
    std::array<std::uint8_t, kScreenBytes> shown_{};
    bool valid_ = false;
    Look pen_;
    bool pen_known_ = false;
    bool in_acs_ = false;
    int cur_row_ = -1, cur_col_ = -1;
    std::size_t sgr_end_ = std::string::npos; // where out ends in a joinable SGR sequence
    int cursor_mode_ = -1;                    // 0 hidden, 1 normal, 2 block
};

} // namespace vintrel::screen
