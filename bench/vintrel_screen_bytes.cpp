// vintrel_screen_bytes: what vintrel's terminal backend sends to a terminal.
//
// Usage: vintrel_screen_bytes [TERM]        (built as <build>/setup/screen/vintrel_screen_bytes)
//   TERM defaults to xterm-256color. Runs the backend on a pseudo-terminal of 80x25, draws a
//   main-menu screen (frame, title, separators, ten items, prompt line) and reports:
//     - the bytes of the first full screen,
//     - the bytes of each cursor-bar move down the menu (old item back to normal, new item
//       reversed), as min / mean / max (target: at most 70 bytes for every move), and what the
//       largest move sent, escape sequences written out,
//     - the same for a monochrome terminal,
//     - how long a lone Esc takes to come back as the Esc key, median and worst of 11
//       (target: under 50 ms; the decoder waits 40 ms for the rest of a sequence).
//   Exit status 0 when every move and the Esc delay meet their targets, 1 otherwise.
#include "../setup/screen/tests/pty_pair.h"
#include "screen/services.h"
#include "screen/terminal_backend.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace vintrel::screen;

namespace {
constexpr std::array<const char*, 10> kItems{
    "MODEM OPTIONS",     "TERMINAL OPTIONS",       "KERMIT OPTIONS",    "GENERAL OPTIONS",
    "HOST MODE OPTIONS", "ASCII TRANSFER OPTIONS", "FILE/PATH OPTIONS", "COLOR OPTIONS",
    "PROTOCOL OPTIONS",  "SAVE SETUP OPTIONS"};
constexpr Attr kNormal = 0x17, kHighlight = 0x1F, kReverse = 0x70;
constexpr int kFirstRow = 7, kColumn = 29;

void draw_menu(Services& svc) {
    svc.scr_clear(0, pos(0, 0), pos(24, 79), kNormal);
    svc.scr_box(0, 0, 24, 79, kNormal);
    svc.scr_puts(pos(1, 2), kHighlight, "LUMERA TERM SETUP UTILITY");
    svc.scr_printf(pos(1, 48), kHighlight, "%30.30s", "MAIN MENU");
    for (int row : {2, 22})
        svc.scr_puts(pos(row, 0), kNormal, "\xC7" + std::string(78, '\xC4') + "\xB6");
    svc.scr_puts(pos(23, 1), kReverse,
                 " Alt-Z: Help \xB3       Press \x18 or \x19 to select, \x11\xC4\xD9 to accept"
                 "        \xB3 Esc: Exit ");
    for (int i = 0; i < static_cast<int>(kItems.size()); ++i)
        svc.scr_puts(pos(kFirstRow + i, kColumn), i == 0 ? kReverse : kNormal, kItems[i]);
}

struct Figures {
    std::size_t first = 0;
    std::vector<std::size_t> moves;
    std::vector<std::size_t> text; // characters of item text rewritten by each move
    std::string largest;           // what the largest move sent
};

// Terminal output made readable: ESC as \e, other control bytes in hex.
std::string visible(const std::string& bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x1B) {
            shown += "\\e";
        } else if (b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}

Figures measure(const char* term, bool mono) {
    PtyPair pty(80, 25);
    auto terminal =
        TerminalBackend::open({.out = pty.out(), .in = pty.in(), .term = term, .monochrome = mono});
    Services svc(*terminal);
    svc.scr_init();
    svc.scr_find_shadow();
    svc.kbd_init();
    svc.scr_cursor_off();
    draw_menu(svc);
    svc.flush();
    Figures f;
    f.first = pty.take_output().size();
    int current = 0;
    for (int step = 0; step < 20; ++step) {
        const int next = (current + 1) % static_cast<int>(kItems.size());
        svc.scr_puts(pos(kFirstRow + current, kColumn), kNormal, kItems[current]);
        svc.scr_puts(pos(kFirstRow + next, kColumn), kReverse, kItems[next]);
        svc.flush();
        std::string sent = pty.take_output();
        if (f.moves.empty() || sent.size() > f.largest.size())
            f.largest = sent;
        f.moves.push_back(sent.size());
        f.text.push_back(std::strlen(kItems[current]) + std::strlen(kItems[next]));
        current = next;
    }
    return f;
}

// Median and worst time from a lone Esc reaching the terminal to kbd_read returning it.
std::pair<double, double> esc_milliseconds(const char* term) {
    PtyPair pty(80, 25);
    auto terminal = TerminalBackend::open({.out = pty.out(), .in = pty.in(), .term = term});
    Services svc(*terminal);
    std::vector<double> times;
    for (int i = 0; i < 11; ++i) {
        const auto start = std::chrono::steady_clock::now();
        pty.type("\x1b");
        if (svc.kbd_read() != key::Esc)
            return {1e9, 1e9};
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    std::ranges::sort(times);
    return {times[times.size() / 2], times.back()};
}

bool report(const char* what, const Figures& f) {
    const auto [lo, hi] = std::ranges::minmax(f.moves);
    double sum = 0;
    std::string over;
    for (std::size_t i = 0; i < f.moves.size(); ++i) {
        sum += static_cast<double>(f.moves[i]);
        if (f.moves[i] > 70) {
            char line[64];
            std::snprintf(line, sizeof line, " %zu (%zu characters of text)", f.moves[i],
                          f.text[i]);
            over += line;
        }
    }
    const double mean = sum / static_cast<double>(f.moves.size());
    std::printf("%-10s first screen %6zu bytes; cursor-bar move min %zu, mean %.1f, max %zu bytes "
                "(target: at most 70)\n",
                what, f.first, lo, mean, hi);
    std::printf("%-10s largest move: %s\n", "", visible(f.largest).c_str());
    if (!over.empty())
        std::printf("%-10s moves over 70 bytes:%s\n", "", over.c_str());
    return hi <= 70;
}
} // namespace

int main(int argc, char** argv) {
    const char* term = argc > 1 ? argv[1] : "xterm-256color";
    setenv("LC_ALL", "C.UTF-8", 1);
    try {
        std::printf("vintrel_screen_bytes: terminal type %s, 80x25 pseudo-terminal\n", term);
        bool ok = report("colour", measure(term, false));
        ok = report("monochrome", measure(term, true)) && ok;
        const auto [median, worst] = esc_milliseconds(term);
        std::printf("Esc key answered after %.1f ms (median of 11; worst %.1f ms) "
                    "(target: under 50 ms)\n",
                    median, worst);
        ok = median < 50 && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::printf("vintrel_screen_bytes: %s\n", e.what());
        return 2;
    }
}
