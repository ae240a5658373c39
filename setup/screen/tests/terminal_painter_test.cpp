#include "screen/terminal_painter.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace vintrel::screen;

namespace {
// A small ANSI terminal, written out so the expected bytes read plainly.
TerminalCaps ansi_caps(int colours) {
    TerminalCaps c;
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.hpa = "\x1b[%i%p1%dG";
    c.cub = "\x1b[%p1%dD";
    c.cuf = "\x1b[%p1%dC";
    c.cub1 = "\b";
    c.cuf1 = "\x1b[C";
    c.cr = "\r";
    c.clear = "\x1b[H\x1b[2J";
    c.sgr0 = "\x1b[m";
    c.bold = "\x1b[1m";
    c.blink = "\x1b[5m";
    c.rev = "\x1b[7m";
    c.smul = "\x1b[4m";
    c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
    c.setab = "\x1b[4%p1%dm";
    c.colours = colours;
    c.sgr_lists = true;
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

// Just enough of an ANSI terminal to follow what the painter sends with ansi_caps:
// each cell keeps its character, character set and the SGR parameters in force when written.
class AnsiScreen {
  public:
    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char b = bytes[i];
            if (b == '\b') {
                --col_;
            } else if (b == '\r') {
                col_ = 0;
            } else if (b == '\x1b') {
                ASSERT_LT(i + 2, bytes.size());
                if (bytes[++i] == '(') { // character set
                    charset_ = bytes[++i];
                    continue;
                }
                ASSERT_EQ(bytes[i], '[');
                std::string params;
                while (++i < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[i])) ||
                                              bytes[i] == ';' || bytes[i] == '?'))
                    params += bytes[i];
                ASSERT_LT(i, bytes.size());
                control(params, bytes[i]);
            } else {
                ASSERT_TRUE(row_ >= 0 && row_ < kRows && col_ >= 0 && col_ < kCols)
                    << row_ << "," << col_;
                std::string glyph{b};
                while (i + 1 < bytes.size() && (bytes[i + 1] & 0xC0) == 0x80) // UTF-8
                    glyph += bytes[++i];
                cells_[row_ * kCols + col_] = glyph + charset_ + pen_;
                ++col_;
            }
        }
    }
    const std::string& cell(int row, int col) const { return cells_[row * kCols + col]; }

  private:
    void control(const std::string& params, char final) {
        std::vector<int> n;
        std::size_t from = 0;
        for (std::size_t semi; (semi = params.find(';', from)) != std::string::npos;
             from = semi + 1)
            n.push_back(std::atoi(params.substr(from, semi - from).c_str()));
        n.push_back(std::atoi(params.substr(from).c_str()));
        const int first = n[0] == 0 ? 1 : n[0];
        switch (final) {
        case 'H':
            row_ = first - 1, col_ = (n.size() > 1 ? n[1] : 1) - 1;
            break;
        case 'G':
            col_ = first - 1;
            break;
        case 'C':
            col_ += first;
            break;
        case 'D':
            col_ -= first;
            break;
        case 'J':
            cells_.assign(cells_.size(), std::string{' ', charset_} + pen_);
            break;
        case 'm':
            for (const int p : n) {
                if (p == 0)
                    look_ = {};
                else
                    look_[slot(p)] = p;
            }
            pen_.clear();
            for (const int p : look_)
                pen_ += std::to_string(p) + ';';
            break;
        default:
            break; // cursor shape
        }
    }

    // One slot per kind of parameter: the video attributes, foreground (30-37, 90-97), background.
    static std::size_t slot(int p) {
        if (p < 10)
            return static_cast<std::size_t>(p);
        return (p / 10) % 2 == 1 ? 10 : 11;
    }

    std::vector<std::string> cells_ = std::vector<std::string>(kRows * kCols);
    std::array<int, 12> look_{};
    std::string pen_;
    char charset_ = 'B';
    int row_ = 0, col_ = 0;
};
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
    // The pen was left light grey on black: only what differs is sent, as one SGR sequence.
    EXPECT_EQ(paint(painter, v), "\x1b[8;30H\x1b[44mMODEM\x1b[9;30H\x1b[30;47mTERM");

    // A bright foreground is one of the upper eight colours; blink is added, then reset. The
    // cursor, known to be after "TERM", goes back four and on one.
    put(v, 8, 29, "T", 0x9E);
    put(v, 8, 31, "R", 0x1E);
    EXPECT_EQ(paint(painter, v), "\x1b[4D\x1b[5;93;44mT\x1b[C\x1b[0;93;44mR");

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
    EXPECT_EQ(paint(painter, v), "\x1b[1;1H\x1b[1;44mA");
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
    EXPECT_EQ(paint(painter, v), "\x1b[2;1HN\x1b[1mH\x1b[0;7mR\x1b[0;4mU\x1b[m ");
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
    // The cursor stayed on the last column after the first paint: one step back.
    EXPECT_EQ(paint(painter, v), "\ba");
    caps.rmam = "\x1b[?7l";
    caps.smam = "\x1b[?7h";
    TerminalPainter with_margins_off(caps, true, false);
    paint(with_margins_off, blank());
    EXPECT_EQ(paint(with_margins_off, v), "\x1b[25;79Ha\x1b[?7lb\x1b[?7h");
    // On a larger terminal that cell is an ordinary one.
    TerminalPainter larger(caps, true, false);
    paint(larger, blank(), 30, 100);
    EXPECT_EQ(paint(larger, v, 30, 100), "\b\bab");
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

TEST(TerminalPainter, AttributeStringsStaySeparateWhereTheTerminalTakesNoLists) {
    TerminalCaps caps = ansi_caps(16);
    caps.sgr_lists = false;
    TerminalPainter painter(caps, true, false);
    VideoMemory v = blank();
    paint(painter, v);
    put(v, 0, 0, "A", 0x9E);
    put(v, 0, 1, "B", 0x1E);
    EXPECT_EQ(paint(painter, v), "\x1b[1;1H\x1b[5m\x1b[93m\x1b[44mA\x1b[m\x1b[93m\x1b[44mB");
}

TEST(TerminalPainter, MovesTheCursorTheShortestWay) {
    struct Case {
        int row, col;       // where the cursor was left: after "ab" written here
        int to_row, to_col; // where "c" is written next
        const char* sent;
    };
    const Case cases[] = {
        {3, 40, 3, 39, "\b\b\bc"},      // a few steps back
        {3, 70, 3, 10, "\x1b[11Gc"},    // a column of the same row
        {3, 5, 3, 0, "\rc"},            // the row's start
        {3, 10, 3, 20, "\x1b[8Cc"},     // forward
        {3, 10, 3, 14, "  c"},          // the two unchanged blanks between, written again
        {3, 10, 3, 12, "c"},            // already there
        {3, 10, 9, 12, "\x1b[10;13Hc"}, // another row
        {24, 78, 3, 10, "\x1b[4;11Hc"}, // unknown after the last column: addressed
    };
    const TerminalCaps caps = ansi_caps(16);
    for (const Case& k : cases) {
        TerminalPainter painter(caps, true, false);
        VideoMemory v = blank();
        paint(painter, v);
        put(v, k.row, k.col, "ab", 0x07);
        paint(painter, v);
        put(v, k.to_row, k.to_col, "c", 0x07);
        EXPECT_EQ(paint(painter, v), k.sent)
            << k.row << "," << k.col << " to " << k.to_row << "," << k.to_col;
    }
}

TEST(TerminalPainter, UnchangedCellsAreRewrittenOnlyInThePenTheyWereShownIn) {
    const TerminalCaps caps = ansi_caps(16);
    TerminalPainter painter(caps, true, false);
    VideoMemory v = blank();
    put(v, 5, 12, "xy", 0x70);
    paint(painter, v);
    put(v, 5, 10, "ab", 0x07);
    put(v, 5, 14, "c", 0x07);
    EXPECT_EQ(paint(painter, v), "\x1b[6;11Hab\x1b[2Cc");
    put(v, 5, 10, "ab", 0x70);
    put(v, 5, 14, "c", 0x70);
    // Now "xy" between is in the pen of the new cells.
    EXPECT_EQ(paint(painter, v), "\x1b[5D\x1b[30;47mabxyc");
}

// Whatever the moves and joined sequences, the terminal ends up showing what a full repaint shows.
TEST(TerminalPainter, ChangesLeaveTheTerminalAsAFullRepaintWould) {
    const TerminalCaps caps = ansi_caps(16);
    constexpr std::array<Attr, 7> kAttrs{0x07, 0x17, 0x70, 0x1F, 0x9E, 0x1E, 0x01};
    for (const auto& [mono, unicode] : {std::pair{false, true}, {true, true}, {false, false}}) {
        std::mt19937 random(5);
        const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
        TerminalPainter painter(caps, unicode, mono);
        VideoMemory v = blank(mono ? kModeMono : kModeColour);
        AnsiScreen screen;
        screen.feed(paint(painter, v));
        for (int round = 0; round < 100; ++round) {
            // A few rows, so that changes often share one with each other and with the cursor.
            for (int run = pick(6); run >= 0; --run) {
                const int row = 3 + pick(3), col = pick(kCols);
                std::string text(static_cast<std::size_t>(std::min(1 + pick(6), kCols - col)), ' ');
                for (char& c : text)
                    c = "ab \xC4"[pick(4)]; // and a line, drawn from the line set without Unicode
                put(v, row, col, text, kAttrs[static_cast<std::size_t>(pick(kAttrs.size()))]);
            }
            if (pick(2) == 0) {
                v.set_cursor(3 + pick(3), pick(kCols));
                v.set_cursor_shape(pick(2) ? 6 : 0x26, 7);
            }
            screen.feed(paint(painter, v));
            TerminalPainter fresh(caps, unicode, mono);
            AnsiScreen whole;
            whole.feed(paint(fresh, v));
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c)
                    ASSERT_EQ(screen.cell(r, c), whole.cell(r, c))
                        << "mono " << mono << ", unicode " << unicode << ", round " << round
                        << " at " << r << "," << c;
        }
    }
}

TEST(TerminalCaps, LoadsTheDescriptionOfAKnownTerminal) {
    const TerminalCaps caps = load_terminal_caps("xterm-256color", -1);
    EXPECT_EQ(fill_parameters(caps.cup, 7, 29), "\x1b[8;30H");
    EXPECT_GE(caps.colours, 16);
    EXPECT_EQ(fill_parameters(caps.setaf, 11), "\x1b[93m");
    EXPECT_FALSE(caps.smacs.empty());
    EXPECT_FALSE(caps.keys.empty());
    EXPECT_EQ(fill_parameters(caps.hpa, 29), "\x1b[30G");
    EXPECT_EQ(caps.cr, "\r");
    EXPECT_TRUE(caps.sgr_lists);
    EXPECT_FALSE(load_terminal_caps("vt52", -1).sgr_lists); // no combined attribute string
    EXPECT_THROW(load_terminal_caps("no-such-terminal-type", -1), std::runtime_error);
}
