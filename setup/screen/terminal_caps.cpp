// Reading the terminal description. Kept apart: the description header defines macros named
// after every capability.
#include "terminal_painter.h"

#include <array>
#include <stdexcept>

// clang-format off
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
// clang-format on

namespace vintrel::screen {

namespace {
// Returns the named string capability, or an empty string when tigetstr reports it absent (null)
// or not a string capability ((char*)-1), so callers test for a missing feature with empty().
std::string string_cap(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1))
        return {};
    return s;
}

struct CapKey {
    const char* cap;
    KeyCode code;
};
// Pairs each key capability with the code read_key returns for it; the function keys carry their
// codes as plain numbers.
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
// Whether s holds an SGR sequence listing more than one parameter.
bool lists_sgr_parameters(const std::string& s) {
    // Only the first ESC [ and the first m after it are examined: "\x1b[0;1;7m" yields "0;1;7" and
    // passes, while "\x1b[1m\x1b[7m" yields "1" and does not.
    const auto at = s.find("\x1b[");
    if (at == std::string::npos)
        return false;
    const auto end = s.find('m', at);
    if (end == std::string::npos)
        return false;
    const std::string params = s.substr(at + 2, end - at - 2);
    return params.find(';') != std::string::npos &&
           params.find_first_not_of("0123456789;") == std::string::npos;
}
} // namespace

TerminalCaps load_terminal_caps(const char* term, int fd) {
    int status = 0;
    // The status value is not examined; every kind of failure becomes the same error.
    if (setupterm(term, fd, &status) != OK)
        throw std::runtime_error("unknown terminal type");
    TerminalCaps c;
    c.cup = string_cap("cup");
    c.clear = string_cap("clear");
    c.hpa = string_cap("hpa");
    c.cub = string_cap("cub");
    c.cuf = string_cap("cuf");
    c.cub1 = string_cap("cub1");
    c.cuf1 = string_cap("cuf1");
    c.cr = string_cap("cr");
    c.sgr0 = string_cap("sgr0");
    c.bold = string_cap("bold");
    c.blink = string_cap("blink");
    c.rev = string_cap("rev");
    c.smul = string_cap("smul");
    c.setaf = string_cap("setaf");
    c.setab = string_cap("setab");
    const int colours = tigetnum("colors");
    // Separate SGR strings may be sent as one only where the terminal's own combined string
    // (here asked for bold reverse) shows that it takes a parameter list.
    const std::string sgr = string_cap("sgr");
    // The sgr string takes nine parameters in terminfo order, so 0,0,1,0,0,1,0,0,0 switches on
    // reverse and bold; a null result leaves sgr_lists false.
    if (!sgr.empty())
        if (const char* both = tiparm(sgr.c_str(), 0, 0, 1, 0, 0, 1, 0, 0, 0))
            c.sgr_lists = lists_sgr_parameters(both);
    // Colour is used only with at least 8 colours and both colour strings present; otherwise 0
    // makes the painter monochrome.
    c.colours = colours >= 8 && !c.setaf.empty() && !c.setab.empty() ? colours : 0;
    c.smacs = string_cap("smacs");
    c.rmacs = string_cap("rmacs");
    c.acsc = string_cap("acsc");
    c.enacs = string_cap("enacs");
    c.civis = string_cap("civis");
    c.cnorm = string_cap("cnorm");
    c.cvvis = string_cap("cvvis");
    c.smcup = string_cap("smcup");
    c.rmcup = string_cap("rmcup");
    c.smkx = string_cap("smkx");
    c.rmkx = string_cap("rmkx");
    c.bel = string_cap("bel");
    c.rmam = string_cap("rmam");
    c.smam = string_cap("smam");
    c.auto_margins = tigetflag("am") > 0;
    c.wrap_glitch = tigetflag("xenl") > 0;
    // tigetnum gives a negative value when the number is absent, so these clamp to 0.
    c.default_rows = std::max(tigetnum("lines"), 0);
    c.default_cols = std::max(tigetnum("cols"), 0);
    for (const auto& k : kCapKeys) {
        auto s = string_cap(k.cap);
        // Only strings of two or more bytes starting with ESC are kept, so a key that sends a lone
        // ESC or a plain byte is left to the decoder's own rules.
        if (s.size() > 1 && s[0] == '\x1b')
            c.keys.emplace_back(std::move(s), k.code);
    }
    // Every string has been copied into c, so the loaded description is detached and freed here.
    TERMINAL* loaded = set_curterm(nullptr);
    del_curterm(loaded);
    return c;
}

// An absent capability stays empty, and a null from tiparm also gives an empty string, which
// move_to's candidates skip.
std::string fill_parameters(const std::string& cap, int p1, int p2) {
    if (cap.empty())
        return {};
    const char* s = tiparm(cap.c_str(), p1, p2);
    return s ? std::string(s) : std::string();
}

} // namespace vintrel::screen
