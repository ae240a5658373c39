// The window colour page in the running application.
#include "app_harness.h"
#include "screen_lines.h"

#include <gtest/gtest.h>
#include <map>

namespace vintrel {
namespace {

namespace bios = screen::bios;
using screen::HeadlessBackend;
using testing::attr_of;
using testing::run_app;
using testing::word_at;

// The sample's window pairs, set apart so that every edit shows: colour, hi-lighted.
struct Pair {
    std::size_t colour, highlight;
    int c, h;
};
constexpr Pair kPairs[] = {
    {10, 12, 0x1E, 0x4F}, // help menu: backgrounds differ on purpose
    {14, 16, 0x9E, 0x1F}, // line settings: blink bit set on the colour word
    {18, 20, 0x30, 0x34}, {26, 28, 0x2A, 0x2B}, {30, 32, 0x5F, 0x5E}, {34, 36, 0x61, 0x6E},
};

std::vector<std::uint8_t> prm_with_pairs() {
    auto prm = testing::sample_prm();
    for (const auto& p : kPairs) {
        testing::set_word(prm, p.colour, p.c);
        testing::set_word(prm, p.highlight, p.h);
    }
    testing::set_word(prm, 22, 0x1234);
    testing::set_word(prm, 24, 0x4321);
    return prm;
}

// Into the colour page past "Press any key to begin.", the keys, then out and saved.
testing::AppResult on_colour_page(const std::function<void(HeadlessBackend&)>& keys) {
    return run_app(prm_with_pairs(), [&](HeadlessBackend& hb) {
        hb.press("Space").type("C").press("Space");
        keys(hb);
        hb.press("Esc").press("Esc").type("y");
    });
}

// Every word of the block's window pairs as saved, keyed by offset.
std::map<std::size_t, int> pair_words(const std::vector<std::uint8_t>& file) {
    std::map<std::size_t, int> words;
    for (std::size_t offset = 10; offset <= 36; offset += 2) {
        words[offset] = word_at(file, offset) & 0xFFFF;
    }
    return words;
}

std::map<std::size_t, int> with(std::map<std::size_t, int> words,
                                std::initializer_list<std::pair<std::size_t, int>> changes) {
    for (const auto& [offset, value] : changes) {
        words[offset] = value;
    }
    return words;
}

TEST(ColourPage, FirstScreenAndTheSelectedWindow) {
    const auto r = run_app(prm_with_pairs(), [](HeadlessBackend& hb) {
        hb.press("Space").type("C").snapshot(true).press("Space").snapshot(true);
        hb.press("Esc").press("Esc");
    });
    ASSERT_EQ(r.snapshots.size(), 2u);
    testing::expect_golden("colour_page", r.snapshots[0]);
    testing::expect_golden("colour_page_editing", r.snapshots[1]);
    EXPECT_EQ(r.file, prm_with_pairs());
}

TEST(ColourPage, EscLeavesNothingOfThePageBehind) {
    const auto r = run_app(prm_with_pairs(), [](HeadlessBackend& hb) {
        hb.press("Space").snapshot().type("C").press("Space").press("Esc").snapshot().press("Esc");
    });
    ASSERT_EQ(r.snapshots.size(), 2u);
    // The main menu as first shown, but for the highlight now on COLOR OPTIONS.
    const auto first = testing::snapshot_lines(r.snapshots[0]);
    const auto back = testing::snapshot_lines(r.snapshots[1]);
    int differing = 0;
    for (std::size_t row = 0; row < first.size(); ++row) {
        differing += first[row] != back[row] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << r.snapshots[1]; // text only: the highlight is an attribute
}

TEST(ColourPage, EscBeforeBeginningChangesNothing) {
    const auto r = run_app(prm_with_pairs(), [](HeadlessBackend& hb) {
        hb.press("Space").type("C").press("Esc").snapshot().press("Esc");
    });
    ASSERT_EQ(r.snapshots.size(), 1u);
    EXPECT_NE(r.snapshots[0].find("MAIN MENU"), std::string::npos);
    EXPECT_EQ(r.file, prm_with_pairs());
    EXPECT_EQ(r.status, 0);
}

TEST(ColourPage, BackgroundPressesApplyToBothWordsAndWrapAfterEight) {
    const auto base = pair_words(prm_with_pairs());
    const auto once = on_colour_page([](HeadlessBackend& hb) { hb.press("Space"); });
    EXPECT_EQ(pair_words(once.file), with(base, {{10, 0x2E}, {12, 0x2F}}));
    const auto eight = on_colour_page([](HeadlessBackend& hb) {
        for (int i = 0; i < 8; ++i) {
            hb.press("Space");
        }
    });
    EXPECT_EQ(pair_words(eight.file), with(base, {{12, 0x1F}}));
    // The blink bit of the line settings colour stays through a whole round.
    const auto blink = on_colour_page([](HeadlessBackend& hb) {
        hb.press("Down");
        for (int i = 0; i < 3; ++i) {
            hb.press("Space");
        }
    });
    EXPECT_EQ(pair_words(blink.file), with(base, {{14, 0xCE}, {16, 0x4F}}));
}

TEST(ColourPage, ForegroundAndHighlightedPresses) {
    const auto base = pair_words(prm_with_pairs());
    const auto sixteen = on_colour_page([](HeadlessBackend& hb) {
        hb.press("Right");
        for (int i = 0; i < 16; ++i) {
            hb.press("Space");
        }
    });
    EXPECT_EQ(pair_words(sixteen.file), base);
    EXPECT_EQ(sixteen.file, prm_with_pairs());
    // Foreground 1Eh -> 1Fh -> 10h; hi-lighted (Left from background) 4Fh -> 40h.
    const auto steps = on_colour_page([](HeadlessBackend& hb) {
        hb.press("Right").press("Space").press("Space").press("Right").press("Space");
        hb.press("Left").press("Left").press("Left").press("Space");
    });
    EXPECT_EQ(pair_words(steps.file), with(base, {{10, 0x10}, {12, 0x41}}));
}

TEST(ColourPage, ListOrderIsNotBlockOrder) {
    const auto base = pair_words(prm_with_pairs());
    struct Case {
        const char* name;
        std::vector<screen::KeyCode> moves;
        std::size_t colour;
    };
    const Case cases[] = {
        {"Up from the first: phone directory", {bios::Up}, 30},
        {"Down five times: phone directory",
         {bios::Down, bios::Down, bios::Down, bios::Down, bios::KeypadDown},
         30},
        {"Down four times: keyboard macro",
         {bios::Down, bios::KeypadDown, bios::Down, bios::Down},
         34},
        {"Up and Down again: help menu", {bios::KeypadUp, bios::Down}, 10},
        {"status line", {bios::Down, bios::Down}, 18},
        {"file transfer", {bios::Down, bios::Down, bios::Down}, 26},
    };
    for (const auto& c : cases) {
        const auto r = on_colour_page([&](HeadlessBackend& hb) {
            for (const auto k : c.moves) {
                hb.key(k);
            }
            hb.key(bios::KeypadRight).press("Space");
        });
        const int old = base.at(c.colour);
        EXPECT_EQ(pair_words(r.file), with(base, {{c.colour, (old & 0xF0) | ((old + 1) & 0x0F)}}))
            << c.name;
    }
}

TEST(ColourPage, SampleWindowAndReversedWithoutIntensity) {
    // Help menu colour 1Eh (yellow on blue): REVERSED in 61h, not E1h or 6Eh.
    const auto r = on_colour_page([](HeadlessBackend& hb) {
        hb.snapshot(true).press("Right").press("Space").snapshot(true).type("x").snapshot(true);
    });
    ASSERT_EQ(r.snapshots.size(), 3u);
    const auto& s = r.snapshots[0];
    EXPECT_EQ(attr_of(s, 12, 57), 0x61);
    EXPECT_EQ(attr_of(s, 8, 56), 0x1E);  // FOREGROUND
    EXPECT_EQ(attr_of(s, 10, 56), 0x4F); // HI-LIGHTED keeps its own background until a press
    EXPECT_EQ(attr_of(s, 4, 52), 0x1E);  // the box
    EXPECT_EQ(attr_of(s, 16, 9), 0x0E);  // background label active
    EXPECT_EQ(attr_of(s, 16, 31), 0x06);
    // Foreground 1Fh: REVERSED 71h; FOREGROUND and the box follow.
    const auto& f = r.snapshots[1];
    EXPECT_EQ(attr_of(f, 12, 57), 0x71);
    EXPECT_EQ(attr_of(f, 8, 56), 0x1F);
    EXPECT_EQ(attr_of(f, 4, 52), 0x1F);
    EXPECT_EQ(attr_of(f, 16, 31), 0x0E);
    EXPECT_EQ(r.snapshots[2], r.snapshots[1]); // a refused key redraws the same
    EXPECT_EQ(r.beeps(), 1);
}

} // namespace
} // namespace vintrel
