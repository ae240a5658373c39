/*
 * Runs the window colour page. It draws the page, waits for one key, then lets the user walk the
 * six windows of kColourWindows, where Up and Down move with wrap-around. Each selected window is
 * edited by edit_pair: Left and Right pick the background, foreground or hi-lighted part, and
 * Space steps that part's value directly in the block's colour and hi-lighted words. Each step
 * changes only the bits under its mask, so the blink bit and the word's high byte are kept. Esc,
 * whether as the first key or inside a window, ends the page.
 */
#include "colour_page.h"

#include "colour_windows.h"
#include "run_state.h"

#include <array>

namespace vintrel {

using screen::pos;
namespace key = screen::key;

namespace {

constexpr Attr kDim = 0x02;
constexpr Attr kBright = 0x0E;
constexpr Attr kLabelOff = 0x06;
constexpr std::uint8_t kMarkRight = 0x10; // ►

enum class Part { Background = 0, Foreground = 1, Highlighted = 2 };

struct StateLabel {
    const char* inactive;
    const char* active;
    int col;
};
constexpr std::array<StateLabel, 3> kLabels = {{
    {" BACKGROUND COLOR ",
     "\x10"
     "BACKGROUND COLOR\x11",
     9},
    {" FOREGROUND COLOR ",
     "\x10"
     "FOREGROUND COLOR\x11",
     31},
    {" HI-LIGHTED COLOR ",
     "\x10"
     "HI-LIGHTED COLOR\x11",
     53},
}};

struct Text {
    int row, col;
    Attr attr;
    const char* text;
};
constexpr std::array<Text, 9> kInstructions = {{
    {5, 34, kBright, "HOW TO SET WINDOW COLORS: "},
    {5, 60, kDim, " Press the"},
    {6, 34, kDim, "arrow keys (\x18\x19) to move between the"},
    {7, 34, kDim, "window selections on the left.  Press"},
    {8, 34, kDim, "the space bar to cycle between the"},
    {9, 34, kDim, "colors. Press the arrow keys (\x1B \x1A)"},
    {10, 34, kDim, "to move between background, foreground"},
    {11, 34, kDim, "and hi-lighted color choices."},
    {14, 27, kBright, "Press any key to begin."},
}};

constexpr const char* kReturnPrompt =
    "                              PRESS ESC TO RETURN                             ";

// Background and foreground colour bits exchanged; intensity and blink cleared.
constexpr Attr reversed(Attr c) {
    // For example, 0x1E gives 0x01 | 0x60 = 0x61. The intensity bit 0x08 and the blink bit 0x80
    // are dropped.
    return static_cast<Attr>((c & 0x70) >> 4 | (c & 0x07) << 4);
}

class ColourPage {
  public:
    explicit ColourPage(RunState& run) : run_(run), svc_(run.svc) {}

    void run() {
        draw();
        // The first key only dismisses the instructions. Anything but Esc is then discarded, so
        // that key does not also move the selection.
        KeyCode pending = svc_.kbd_read_plain();
        svc_.scr_puts(pos(14, 27), 0x0F, "                       ");
        if (svc_.setting_word(off::kSoundEffects) != 0) {
            svc_.snd_sweep_up();
        }
        // The instruction text is erased so that the sample window can be drawn over the same
        // area.
        svc_.scr_clear(0, pos(5, 34), pos(12, 72), kDim);
        if (pending != key::Esc) {
            pending = 0;
        }
        std::size_t selected = 0;
        const std::size_t n = kColourWindows.size();
        for (;;) {
            // The previous window is redrawn without its marker first, so that only one window is
            // ever marked. For example, Up from window 0 with n=6 gives (0+5)%6=5, the last
            // window.
            show_window(selected, false);
            if (pending == key::Esc) {
                return;
            }
            if (pending == key::Up) {
                selected = (selected + n - 1) % n;
            } else if (pending == key::Down) {
                selected = (selected + 1) % n;
            }
            show_window(selected, true);
            // edit_pair returns only Esc, Up or Down, so pending holds one of these on every later
            // pass.
            pending = edit_pair(kColourWindows[selected]);
        }
    }

  private:
    Attr attr_at(std::uint16_t offset) const {
        return static_cast<Attr>(run_.block.word(offset) & 0xFF);
    }

    void update(std::uint16_t offset, int mask, int value) {
        const int word = run_.block.word(offset);
        // For example, foreground 0x1F plus one is 0x20. Its low nibble 0 replaces F, giving 0x10,
        // so the step wraps inside the nibble and leaves the background alone.
        run_.block.set_word(offset, static_cast<std::int16_t>((word & ~mask) | (value & mask)));
    }

    void draw() {
        clear_work_area(run_);
        show_title(run_, "COLOR OPTIONS");
        svc_.scr_puts(pos(23, 1), run_.highlight, kReturnPrompt);
        svc_.scr_clear(0, pos(3, 5), pos(21, 74), 0x00);
        svc_.scr_box(3, 5, 21, 74, kDim);
        svc_.scr_puts(pos(3, 12), kDim, "\xB5 Color Selection \xC6");
        // The colour bar shows colours 1-15, each as a cell four characters wide on rows 18 and
        // 19. Colour c starts at column 6+4c, so the cells run from column 10 to column 69.
        for (int colour = 1; colour <= 15; ++colour) {
            for (int row = 18; row <= 19; ++row) {
                svc_.scr_puts(pos(row, 6 + 4 * colour), static_cast<Attr>(colour),
                              "\xDB\xDB\xDB\xDB");
            }
        }
        for (std::size_t i = 0; i < kColourWindows.size(); ++i) {
            // All windows are listed, and only the first is marked as selected.
            show_window(i, i == 0);
        }
        for (const auto& t : kInstructions) {
            svc_.scr_puts(pos(t.row, t.col), t.attr, t.text);
        }
    }

    void show_window(std::size_t i, bool selected) {
        const auto& w = kColourWindows[i];
        // Each window text begins with a space, so the marker written afterwards at column 9
        // replaces that space.
        svc_.scr_puts(pos(w.row, 9), selected ? kBright : kDim, w.text);
        if (selected) {
            svc_.scr_putc(w.row, 9, kMarkRight, kBright);
        }
    }

    void show_labels(Part part) {
        for (std::size_t i = 0; i < kLabels.size(); ++i) {
            // The part's enum value also serves as the index of its label.
            const bool active = static_cast<std::size_t>(part) == i;
            svc_.scr_puts(pos(16, kLabels[i].col), active ? kBright : kLabelOff,
                          active ? kLabels[i].active : kLabels[i].inactive);
        }
    }

    void sample_foreground(Attr c) {
        svc_.scr_box(4, 52, 14, 69, c);
        svc_.scr_puts(pos(6, 54), c, "SAMPLE  WINDOW");
        svc_.scr_puts(pos(8, 56), c, "FOREGROUND");
        svc_.scr_puts(pos(12, 57), reversed(c), "REVERSED");
    }

    void sample_highlight(Attr h) { svc_.scr_puts(pos(10, 56), h, "HI-LIGHTED"); }

    // A background change needs the whole sample redrawn, because the cleared area takes the new
    // colour. Foreground and hi-lighted changes redraw only their own text.
    void sample(Attr c, Attr h) {
        svc_.scr_clear(0, pos(4, 52), pos(14, 69), c);
        sample_foreground(c);
        sample_highlight(h);
    }

    void redraw_part(Part part, const ColourWindow& w) {
        const Attr c = attr_at(w.colour);
        const Attr h = attr_at(w.highlight);
        switch (part) {
        case Part::Background:
            sample(c, h);
            break;
        case Part::Foreground:
            sample_foreground(c);
            break;
        case Part::Highlighted:
            sample_highlight(h);
            break;
        }
    }

    void step(Part part, const ColourWindow& w) {
        switch (part) {
        case Part::Background: {
            // For example, colour 0x71 has background 7, and 7+1 masked with 7 gives 0. The same
            // background is written into both words, so a window and its hi-lighted text always
            // share it.
            const int bg = ((attr_at(w.colour) >> 4) + 1) & 0x07;
            update(w.colour, 0x70, bg << 4);
            update(w.highlight, 0x70, bg << 4);
            break;
        }
        case Part::Foreground:
            update(w.colour, 0x0F, attr_at(w.colour) + 1);
            break;
        case Part::Highlighted:
            update(w.highlight, 0x0F, attr_at(w.highlight) + 1);
            break;
        }
    }

    // Until Esc, Up or Down, which is handed back.
    KeyCode edit_pair(const ColourWindow& w) {
        Part part = Part::Background;
        sample(attr_at(w.colour), attr_at(w.highlight));
        for (;;) {
            show_labels(part);
            const KeyCode k = svc_.kbd_read_plain();
            const int p = static_cast<int>(part);
            if (k == key::Esc || k == key::Up || k == key::Down) {
                return k;
            }
            if (k == key::Left) {
                // Adding 2 modulo 3 steps back one part with wrap-around, so Background goes to
                // Highlighted.
                part = static_cast<Part>((p + 2) % 3);
            } else if (k == key::Right) {
                part = static_cast<Part>((p + 1) % 3);
            } else if (k == key::Space) {
                step(part, w);
                redraw_part(part, w);
            } else {
                // Any other key beeps and redraws the current part, leaving the block unchanged.
                run_.error_beep();
                redraw_part(part, w);
            }
        }
    }

    RunState& run_;
    screen::Services& svc_;
};

} // namespace

void run_colour_page(RunState& run) {
    ColourPage(run).run();
}

} // namespace vintrel
