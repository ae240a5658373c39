#include "terminal_backend.h"

#include "cp437.h"
#include "terminal_colours.h"

#include <array>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <string>
#include <unistd.h>

namespace vintrel::screen {

namespace {
// Terminal description capabilities whose key strings are added to the decoder.
struct CapKey {
    const char* cap;
    KeyCode code;
};
constexpr std::array<CapKey, 24> kCapKeys{{
    {"kcuu1", bios::Up},
    {"kcud1", bios::Down},
    {"kcub1", bios::Left},
    {"kcuf1", bios::Right},
    {"khome", bios::Home},
    {"kend", bios::End},
    {"kpp", bios::PgUp},
    {"knp", bios::PgDn},
    {"kich1", bios::Ins},
    {"kdch1", bios::Del},
    {"kent", bios::KeypadEnter},
    {"kcbt", bios::ShiftTab},
    {"kf1", 0x3B00},
    {"kf2", 0x3C00},
    {"kf3", 0x3D00},
    {"kf4", 0x3E00},
    {"kf5", 0x3F00},
    {"kf6", 0x4000},
    {"kf7", 0x4100},
    {"kf8", 0x4200},
    {"kf9", 0x4300},
    {"kf10", 0x4400},
    {"kf11", 0x8500},
    {"kf12", 0x8600},
}};
} // namespace

struct TerminalBackend::Impl {
    SCREEN* screen = nullptr;
    bool utf8 = false;
    bool colour = false;
    bool sixteen = false; // 16 foreground colours; otherwise bright is bold
    std::array<std::uint8_t, kScreenBytes> drawn{};
    bool full_redraw = true;
    int visibility = -1;
    KeyDecoder decoder;
    bool input_closed = false;

    ~Impl() {
        if (screen) {
            curs_set(1);
            endwin();
            delscreen(screen);
        }
    }

    void init_colours(bool monochrome) {
        if (monochrome || !has_colors() || start_color() == ERR)
            return;
        if (COLORS >= 16 && COLOR_PAIRS > 128) {
            sixteen = true;
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 16; ++fg)
                    init_pair(static_cast<short>(1 + bg * 16 + fg),
                              static_cast<short>(curses_colour(fg) + (fg & 8)), curses_colour(bg));
        } else if (COLORS >= 8 && COLOR_PAIRS > 64) {
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 8; ++fg)
                    init_pair(static_cast<short>(1 + bg * 8 + fg), curses_colour(fg),
                              curses_colour(bg));
        } else {
            return;
        }
        colour = true;
    }

    void draw_cell(int row, int col, std::uint8_t ch, Attr a) {
        attr_t look = A_NORMAL;
        short pair = 0;
        if (colour) {
            const int fg = a & 0x0F;
            const int bg = (a >> 4) & 0x07;
            if (sixteen) {
                pair = static_cast<short>(1 + bg * 16 + fg);
            } else {
                pair = static_cast<short>(1 + bg * 8 + (fg & 7));
                if (fg & 8)
                    look |= A_BOLD;
            }
        } else {
            const MonoLook m = mono_look(a);
            if (m.invisible)
                ch = ' ';
            look |= (m.bold ? A_BOLD : 0) | (m.underline ? A_UNDERLINE : 0) |
                    (m.reverse ? A_REVERSE : 0);
        }
        if (blinking(a))
            look |= A_BLINK;
        if (utf8) {
            const wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(ch)), 0};
            cchar_t cell;
            setcchar(&cell, text, look, pair, nullptr);
            mvwadd_wch(stdscr, row, col, &cell);
        } else if (const char acs = cp437_acs(ch)) {
            mvwaddch(stdscr, row, col, NCURSES_ACS(acs) | look | COLOR_PAIR(pair));
        } else {
            mvwaddch(stdscr, row, col,
                     static_cast<chtype>(static_cast<unsigned char>(cp437_ascii(ch))) | look |
                         COLOR_PAIR(pair));
        }
    }

    void present(const VideoMemory& video) {
        const auto cells = video.bytes();
        for (int i = 0; i < kScreenBytes; i += 2) {
            if (!full_redraw && cells[i] == drawn[i] && cells[i + 1] == drawn[i + 1])
                continue;
            draw_cell(i / (kCols * 2), (i % (kCols * 2)) / 2, cells[i], cells[i + 1]);
            drawn[i] = cells[i];
            drawn[i + 1] = cells[i + 1];
        }
        full_redraw = false;
        // A block cursor where the shape starts at line 0, the underline otherwise.
        const int want = video.cursor_hidden() ? 0 : video.cursor_start() == 0 ? 2 : 1;
        if (want == 0) {
            leaveok(stdscr, TRUE); // no cursor movement for a hidden cursor
        } else {
            leaveok(stdscr, FALSE);
            wmove(stdscr, pos_row(video.cursor()), pos_col(video.cursor()));
        }
        if (want == 0 && visibility != 0) {
            curs_set(0);
            visibility = 0;
        }
        wnoutrefresh(stdscr);
        doupdate();
        if (want != 0 && visibility != want) {
            // Terminals without a "very visible" cursor keep the normal one.
            if (curs_set(want) == ERR)
                curs_set(1);
            visibility = want;
        }
    }

    void resized() {
        clearok(curscr, TRUE);
        werase(stdscr);
        full_redraw = true;
    }
};

std::unique_ptr<TerminalBackend> TerminalBackend::open(const TerminalOptions& options) {
    std::FILE* out = options.out ? options.out : stdout;
    std::FILE* in = options.in ? options.in : stdin;
    if (!isatty(fileno(out)) || !isatty(fileno(in)))
        throw StartError("Not a terminal");
    std::setlocale(LC_CTYPE, "");
    auto impl = std::make_unique<Impl>();
    impl->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* term = options.term ? options.term : std::getenv("TERM");
    if (term == nullptr || *term == '\0')
        throw StartError("Unknown terminal type (TERM is not set)");
    impl->screen = newterm(term, out, in);
    if (impl->screen == nullptr)
        throw StartError("Unknown terminal type " + std::string(term));
    set_term(impl->screen);
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kRows || cols < kCols)
        throw StartError("Terminal too small: " + std::to_string(cols) + "x" +
                         std::to_string(rows) + ", at least 80x25 needed");
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, FALSE); // the decoder reads the escape sequences itself
    meta(stdscr, TRUE);
    set_escdelay(static_cast<int>(KeyDecoder::escape_wait.count()));
    impl->init_colours(options.monochrome);
    for (const auto& k : kCapKeys) {
        const char* s = tigetstr(k.cap);
        if (s != nullptr && s != reinterpret_cast<const char*>(-1) && s[0] == '\x1b')
            impl->decoder.add_sequence(s, k.code);
    }
    return std::unique_ptr<TerminalBackend>(new TerminalBackend(std::move(impl)));
}

TerminalBackend::TerminalBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TerminalBackend::~TerminalBackend() = default;

std::uint8_t TerminalBackend::video_mode() const {
    return impl_->colour ? kModeColour : kModeMono;
}

bool TerminalBackend::unicode() const {
    return impl_->utf8;
}

void TerminalBackend::present(const VideoMemory& video) {
    impl_->present(video);
}

KeyCode TerminalBackend::read_key(const VideoMemory& video) {
    auto& d = impl_->decoder;
    while (!d.has_key()) {
        if (impl_->input_closed)
            return bios::Esc; // every screen leaves on Esc, so the program ends
        impl_->present(video);
        wtimeout(stdscr, d.pending() ? static_cast<int>(KeyDecoder::escape_wait.count()) : -1);
        errno = 0;
        const int c = wgetch(stdscr);
        if (c == ERR) {
            if (d.pending())
                d.input_paused();
            else if (errno != EINTR)
                impl_->input_closed = true;
        } else if (c == KEY_RESIZE) {
            impl_->resized();
        } else if (c >= 0 && c <= 0xFF) {
            d.feed(static_cast<std::uint8_t>(c));
        }
    }
    return d.take_key();
}

void TerminalBackend::tone(unsigned, unsigned) {
    beep();
}

} // namespace vintrel::screen
