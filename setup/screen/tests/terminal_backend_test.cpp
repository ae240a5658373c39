#include "pty_pair.h"
#include "screen/services.h"
#include "screen/terminal_backend.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace vintrel::screen;

namespace {
std::unique_ptr<TerminalBackend> open_on(PtyPair& pty, const char* locale, bool mono = false) {
    setenv("LC_ALL", locale, 1);
    return TerminalBackend::open(
        {.out = pty.out(), .in = pty.in(), .term = "xterm-256color", .monochrome = mono});
}

void draw_menu_frame(Services& svc) {
    svc.scr_init();
    svc.scr_find_shadow();
    svc.kbd_init();
    svc.scr_cursor_off();
    svc.scr_clear(0, pos(0, 0), pos(24, 79), 0x17);
    svc.scr_box(0, 0, 24, 79, 0x17);
    svc.scr_puts(pos(7, 29), 0x70, "MODEM OPTIONS");
}
} // namespace

TEST(TerminalBackend, StartErrorsForPipesAndSmallTerminals) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::FILE* r = fdopen(fds[0], "r");
    std::FILE* w = fdopen(fds[1], "w");
    EXPECT_THROW(TerminalBackend::open({.out = w, .in = r, .term = "xterm"}), StartError);
    std::fclose(r);
    std::fclose(w);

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
    EXPECT_EQ(out.find("\x1b[44m"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[37m"), std::string::npos);
    EXPECT_NE(out.find("7mMODEM OPTIONS"), std::string::npos);
}

TEST(TerminalBackend, KeysArriveAsBiosCodes) {
    PtyPair pty(80, 25);
    auto terminal = open_on(pty, "C.UTF-8");
    Services svc(*terminal);
    draw_menu_frame(svc);
    pty.type("\x1b[A");
    EXPECT_EQ(svc.kbd_read_plain(), key::Up);
    pty.type("\x1bz");
    EXPECT_EQ(svc.kbd_read(), key::AltZ);
    pty.type("\x1bOM");
    EXPECT_EQ(svc.kbd_read(), key::KeypadEnter);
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
    pty.hang_up();
    EXPECT_EQ(svc.kbd_read(), key::Esc);
    EXPECT_EQ(svc.kbd_read(), key::Esc);
}
