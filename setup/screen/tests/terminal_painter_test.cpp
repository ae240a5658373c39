#include "screen/terminal_painter.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using namespace vintrel::screen;

namespace {
// A small ANSI terminal, written out so the expected bytes read plainly.
TerminalCaps ansi_caps(int colours) {
    TerminalCaps c;
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.clear = "\x1b[H\x1b[2J";
    c.sgr0 = "\x1b[m";
    c.bold = "\x1b[1m";
    c.blink = "\x1b[5m";
    c.rev = "\x1b[7m";
    c.smul = "\x1b[4m";
    c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
    c.setab = "\x1b[4%p1%dm";
    c.colours = colours;
    c.smacs = "\x1b(0";
    c.rmacs = "\x1b(B";
    c.acsc = "jjkkllmmqqttuuxx";
    c.civis = "\x1b[?25l";
    c.cnorm = "\x1b[?25h";
    c.auto_margins = true;
    c.wrap_glitch = true;
    return c;
}

// Cells blank, cursor hidden, so that only cell output shows.
VideoMemory blank(std::uint8_t mode = kModeColour) {
    VideoMemory v(mode);
    v.set_cursor_shape(0x26, 7);
    return v;
}

std::string paint(TerminalPainter& p, const VideoMemory& v, int rows = 25, int cols = 80) {
    std::string out;
    p.paint(v, rows, cols, out);
    return out;
}

void put(VideoMemory& v, int row, int col, std::string_view text, Attr a) {
    std::string cells;
    for (char c : text) {
        cells += c;
        cells += static_cast<char>(a);
    }
    v.write(cell_offset(row, col),
            std::span(reinterpret_cast<const std::uint8_t*>(cells.data()), cells.size()));
}
} // namespace

TEST(TerminalPainter, SendsOnlyTheChangedCells) {
    const TerminalCaps caps = ansi_caps(16);
    TerminalPainter painter(caps, true, false);
    VideoMemory v = blank();
    put(v, 7, 29, "MODEM", 0x70);
    put(v, 8, 29, "TERM", 0x17);
    const std::string first = paint(painter, v);
    EXPECT_TRUE(first.starts_with("\x1b[m\x1b[H\x1b[2J")) << first.substr(0, 20);
    EXPECT_TRUE(first.ends_with("\x1b[?25l"));
    EXPECT_EQ(paint(painter, v), ""); // nothing changed, nothing sent

    put(v, 7, 29, "MODEM", 0x17);
    put(v, 8, 29, "TERM", 0x70);
    // The pen was left light grey on black: only what differs is sent.
    EXPECT_EQ(paint(painter, v), "\x1b[8;30H\x1b[44mMODEM\x1b[9;30H\x1b[30m\x1b[47mTERM");

    // A bright foreground is one of the upper eight colours; blink is added, then reset.
    put(v, 8, 29, "T", 0x9E);
    put(v, 8, 31, "R", 0x1E);
    EXPECT_EQ(paint(painter, v),
              "\x1b[9;30H\x1b[5m\x1b[93m\x1b[44mT\x1b[9;32H\x1b[m\x1b[93m\x1b[44mR");

    // The cursor is placed after the cells when it shows.
    v.set_cursor(23, 62);
    v.set_cursor_shape(6, 7);
    EXPECT_EQ(paint(painter, v), "\x1b[24;63H\x1b[?25h");
}

TEST(TerminalPainter, EightColourTerminalsShowBrightAsBold) {
    const TerminalCaps caps = ansi_caps(8);
    TerminalPainter painter(caps, true, false);
    VideoMemory v = blank();
    paint(painter, v);
    put(v, 0, 0, "A", 0x1F);
    EXPECT_EQ(paint(painter, v), "\x1b[1;1H\x1b[1m\x1b[44mA");
}

TEST(TerminalPainter, MonochromeAttributes) {
    const TerminalCaps caps = ansi_caps(256);
    TerminalPainter painter(caps, true, true);
    EXPECT_FALSE(painter.colour());
    VideoMemory v = blank(kModeMono);
    paint(painter, v);
    put(v, 1, 0, "N", 0x07);
    put(v, 1, 1, "H", 0x0F);
    put(v, 1, 2, "R", 0x70);
    put(v, 1, 3, "U", 0x01);
    put(v, 1, 4, "X", 0x00);
    EXPECT_EQ(paint(painter, v), "\x1b[2;1HN\x1b[1mH\x1b[m\x1b[7mR\x1b[m\x1b[4mU\x1b[m ");
}

TEST(TerminalPainter, WithoutUnicodeBoxesUseTheLineDrawingSet) {
    const TerminalCaps caps = ansi_caps(0);
    TerminalPainter painter(caps, false, false);
    VideoMemory v = blank();
    paint(painter, v);
    put(v, 0, 0,
        "\xC9\xCD\xBB"
        "A\x82\x11",
        0x07);
    EXPECT_EQ(paint(painter, v), "\x1b[1;1H\x1b(0lqk\x1b(BAe<");
}

TEST(TerminalPainter, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
    TerminalCaps caps = ansi_caps(0);
    caps.wrap_glitch = false;
    TerminalPainter painter(caps, true, false);
    VideoMemory v = blank();
    paint(painter, v);
    put(v, 24, 78, "ab", 0x07);
    EXPECT_EQ(paint(painter, v), "\x1b[25;79Ha");
    caps.rmam = "\x1b[?7l";
    caps.smam = "\x1b[?7h";
    TerminalPainter with_margins_off(caps, true, false);
    paint(with_margins_off, blank());
    EXPECT_EQ(paint(with_margins_off, v), "\x1b[25;79Ha\x1b[?7lb\x1b[?7h");
    // On a larger terminal that cell is an ordinary one.
    TerminalPainter larger(caps, true, false);
    paint(larger, blank(), 30, 100);
    EXPECT_EQ(paint(larger, v, 30, 100), "\x1b[25;79Hab");
}

TEST(TerminalPainter, ASmallerTerminalGetsWhatFits) {
    const TerminalCaps caps = ansi_caps(0);
    TerminalPainter painter(caps, true, false);
    VideoMemory v = blank();
    paint(painter, v, 20, 60);
    put(v, 5, 58, "wxyz", 0x07);
    put(v, 22, 0, "hidden", 0x07);
    EXPECT_EQ(paint(painter, v, 20, 60), "\x1b[6;59Hwx");
    painter.invalidate();
    const std::string all = paint(painter, v, 30, 100);
    EXPECT_NE(all.find("wxyz"), std::string::npos);
    EXPECT_NE(all.find("hidden"), std::string::npos);
}

TEST(TerminalCaps, LoadsTheDescriptionOfAKnownTerminal) {
    const TerminalCaps caps = load_terminal_caps("xterm-256color", -1);
    EXPECT_EQ(fill_parameters(caps.cup, 7, 29), "\x1b[8;30H");
    EXPECT_GE(caps.colours, 16);
    EXPECT_EQ(fill_parameters(caps.setaf, 11), "\x1b[93m");
    EXPECT_FALSE(caps.smacs.empty());
    EXPECT_FALSE(caps.keys.empty());
    EXPECT_THROW(load_terminal_caps("no-such-terminal-type", -1), std::runtime_error);
}
