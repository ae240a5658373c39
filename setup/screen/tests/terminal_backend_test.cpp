/*
 * Tests for the real terminal backend, run on a pseudo-terminal pair so that what it writes and
 * how it reads keys can be checked as bytes. open_on sets LC_ALL before opening, so the locale
 * decides between Unicode and the line-drawing set. draw_menu_frame runs the init calls, then
 * draws a full-screen frame and a title. Output is sent only after flush() and is then collected
 * with take_output(). Keys typed on the master side come back from kbd_read as BIOS-style codes.
 */
#include "pty_pair.h"
#include "screen/services.h"
#include "screen/terminal_backend.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vintrel::screen;

namespace {
// LC_ALL is set before open because the backend chooses Unicode from the locale when it is opened.
std::unique_ptr<TerminalBackend> open_on(PtyPair& pty, const char* locale, bool mono = false) {
    setenv("LC_ALL", locale, 1);
    return TerminalBackend::open(
        {.out = pty.out(), .in = pty.in(), .term = "xterm-256color", .monochrome = mono});
}

// The init calls come first, then a cleared screen, a full-screen double frame and a reverse-video
// title. Later tests look for the frame and the title in the output.
void draw_menu_frame(Services& svc) {
    svc.scr_init();
    svc.scr_find_shadow();
    svc.kbd_init();
    svc.scr_cursor_off();
    svc.scr_clear(0, pos(0, 0), pos(24, 79), 0x17);
    svc.scr_box(0, 0, 24, 79, 0x17);
    svc.scr_puts(pos(7, 29), 0x70, "MODEM OPTIONS");
}

// Every parameter of the SGR sequences in out, wherever several are joined in one.
std::vector<std::string> sgr_parameters(const std::string& out) {
    std::vector<std::string> params;
    // Each ESC [ is checked for a run of digits and semicolons ending in 'm'; anything else is
    // skipped. A semicolon is added so the last parameter is split off too, which means a plain
    // "\x1b[m" gives one empty parameter.
    for (auto at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 2)) {
        const auto end = out.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || out[end] != 'm')
            continue;
        std::string list = out.substr(at + 2, end - at - 2) + ';';
        for (std::size_t from = 0, semi; (semi = list.find(';', from)) != std::string::npos;
             from = semi + 1)
            params.push_back(list.substr(from, semi - from));
    }
    return params;
}
} // namespace

TEST(TerminalBackend, StartErrorsForPipesAndSmallTerminals) {
    int fds[2];
    // A pipe is not a terminal, so open must refuse it.
    ASSERT_EQ(pipe(fds), 0);
    std::FILE* r = fdopen(fds[0], "r");
    std::FILE* w = fdopen(fds[1], "w");
    EXPECT_THROW(TerminalBackend::open({.out = w, .in = r, .term = "xterm"}), StartError);
    std::fclose(r);
    std::fclose(w);

    // Either dimension one short of 80x25 must fail, and the message must name the size needed.
    for (auto [cols, rows] : {std::pair{79, 25}, std::pair{80, 24}}) {
        PtyPair pty(cols, rows);
        try {
            open_on(pty, "C.UTF-8");
            ADD_FAILURE() << "no start error for " << cols << "x" << rows;
        } catch (const StartError& e) {
            EXPECT_NE(std::string(e.what()).find("80x25"), std::string::npos) << e.what();
        }
    }
    PtyPair pty(80, 25);
    EXPECT_THROW(
        TerminalBackend::open({.out = pty.out(), .in = pty.in(), .term = "no-such-terminal-type"}),
        StartError);
}

TEST(TerminalBackend, DrawsUnicodeOrLineDrawingByLocale) {
    {
        PtyPair pty(80, 25);
        auto terminal = open_on(pty, "C.UTF-8");
        ASSERT_TRUE(terminal->unicode());
        Services svc(*terminal);
        draw_menu_frame(svc);
        EXPECT_EQ(svc.scr_mono, 0);
        svc.flush();
        const std::string out = pty.take_output();
        EXPECT_NE(out.find("╔═══"), std::string::npos);
        EXPECT_NE(out.find("MODEM OPTIONS"), std::string::npos);
    }
    {
        PtyPair pty(80, 25);
        auto terminal = open_on(pty, "C");
        ASSERT_FALSE(terminal->unicode());
        Services svc(*terminal);
        draw_menu_frame(svc);
        svc.flush();
        const std::string out = pty.take_output();
        // The C locale gives no Unicode, so no UTF-8 box-drawing lead bytes appear. Instead the
        // line-drawing set is switched in, and the frame comes out as its letters, such as 'l' for
        // a corner and 'q' for a line.
        EXPECT_EQ(out.find("\xe2\x95"), std::string::npos); // no UTF-8 box characters
        // The line-drawing set, then its corner and line letters.
        const auto acs = out.find("\x1b(0");
        ASSERT_NE(acs, std::string::npos);
        EXPECT_NE(out.find("lq", acs), std::string::npos);
    }
}

TEST(TerminalBackend, MonochromeWhenColoursAreRefused) {
    PtyPair pty(80, 25);
    auto terminal = open_on(pty, "C.UTF-8", true);
    Services svc(*terminal);
    draw_menu_frame(svc);
    EXPECT_EQ(svc.scr_mono, 1);
    EXPECT_EQ(svc.scr_cursor_top, 11);
    svc.flush();
    const std::string out = pty.take_output();
    // No colour (17h would be white on blue); 70h is reverse video.
    const auto params = sgr_parameters(out);
    // Reverse video ("7") must appear, while no parameter of two or more characters may begin with
    // 3, 4 or 9. Such parameters would set a foreground or background colour.
    EXPECT_NE(std::ranges::find(params, "7"), params.end());
    for (const std::string& p : params)
        EXPECT_TRUE(p.size() < 2 || (p[0] != '3' && p[0] != '4' && p[0] != '9')) << p;
    EXPECT_NE(out.find("7mMODEM OPTIONS"), std::string::npos);
}

TEST(TerminalBackend, KeysArriveAsBiosCodes) {
    PtyPair pty(80, 25);
    auto terminal = open_on(pty, "C.UTF-8");
    Services svc(*terminal);
    draw_menu_frame(svc);
    // Cursor-up, ESC followed by z, and the keypad Enter sequence arrive as Up, Alt-Z and keypad
    // Enter.
    pty.type("\x1b[A");
    EXPECT_EQ(svc.kbd_read_plain(), key::Up);
    pty.type("\x1bz");
    EXPECT_EQ(svc.kbd_read(), key::AltZ);
    pty.type("\x1bOM");
    EXPECT_EQ(svc.kbd_read(), key::KeypadEnter);
    // A lone ESC with nothing after it reads as Esc.
    pty.type("\x1b");
    EXPECT_EQ(svc.kbd_read(), key::Esc);
    pty.type(" \r");
    EXPECT_EQ(svc.kbd_read(), key::Space);
    EXPECT_EQ(svc.kbd_read(), key::Enter);
}

TEST(TerminalBackend, ResizeRedrawsTheWholeScreen) {
    PtyPair pty(80, 25);
    auto terminal = open_on(pty, "C.UTF-8");
    Services svc(*terminal);
    draw_menu_frame(svc);
    svc.flush();
    pty.take_output();
    pty.resize(100, 30);
    // The test raises SIGWINCH itself after changing the size. The full redraw is expected by the
    // time the next key read returns.
    std::raise(SIGWINCH);
    pty.type("x");
    EXPECT_EQ(svc.kbd_read(), 'x');
    const std::string out = pty.take_output();
    EXPECT_NE(out.find("MODEM OPTIONS"), std::string::npos);
    EXPECT_NE(out.find("╔═══"), std::string::npos);
}

TEST(TerminalBackend, HangUpReadsAsEscInsteadOfHanging) {
    PtyPair pty(80, 25);
    auto terminal = open_on(pty, "C.UTF-8");
    Services svc(*terminal);
    draw_menu_frame(svc);
    svc.flush();
    // Closing the master side ends the terminal, and every later read gives Esc instead of
    // blocking.
    pty.hang_up();
    EXPECT_EQ(svc.kbd_read(), key::Esc);
    EXPECT_EQ(svc.kbd_read(), key::Esc);
}
