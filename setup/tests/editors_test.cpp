// The field editors through the running application: keys in, the saved file's bytes out.
#include "app_harness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vintrel {
namespace {

using testing::run_app;
using testing::sample_prm;
using testing::text_at;
using testing::word_at;

// Opens a page by its menu letters, runs `edit` there, leaves, saves now and exits.
testing::AppResult edit_and_save(const std::vector<std::uint8_t>& prm, const std::string& menu,
                                 const testing::Script& edit) {
    return run_app(prm, [&](auto& hb) {
        hb.press("Space").type(menu);
        edit(hb);
        for (std::size_t i = 0; i < menu.size(); ++i) {
            hb.press("Esc");
        }
        hb.type("S").press("Esc");
    });
}

struct Key {
    const char* name; // a key name, or text to type when it starts with '='
};

void play(screen::HeadlessBackend& hb, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        const std::string s = k.name;
        if (s.starts_with('=')) {
            hb.type(s.substr(1));
        } else {
            hb.press(s);
        }
    }
}

struct LineCase {
    std::vector<Key> keys; // inside the field "EXTUP1" of width 8, before Enter or Esc
    const char* result;
    int beeps;
};

TEST(LineEditor, KeyTable) {
    const LineCase cases[] = {
        {{{"=AB"}}, "ABTUP1", 0},          // overtype from the first cell
        {{{"End"}, {"=Z"}}, "EXTUP1Z", 0}, // End: after the last non-blank
        {{{"End"}, {"Backspace"}}, "EXTUP", 0},
        {{{"Ins"}, {"=Z"}}, "ZEXTUP1", 0}, // insert mode
        {{{"Tab"}, {"=NEW"}}, "NEW", 0},   // Tab blanks, next goes first
        {{{"Right"}, {"Right"}, {"Ctrl-End"}}, "EX", 0},
        {{{"Del"}}, "XTUP1", 0},
        {{{"Right"}, {"Del"}, {"Del"}}, "EUP1", 0},
        {{{"Left"}}, "EXTUP1", 1}, // nothing left of the first cell
        {{{"Backspace"}}, "EXTUP1", 1},
        {{{"End"}, {"Home"}, {"=x"}}, "xXTUP1", 0},
        {{{"Keypad-End"}, {"=Q"}}, "EXTUP1Q", 0},                    // both key blocks
        {{{"=12345678"}, {"Home"}, {"Ins"}, {"=Z"}}, "Z1234567", 0}, // insert drops the last
        {{{"=12345678"}, {"End"}, {"=9"}, {"Backspace"}}, "1234567", 1},
        {{{"Right"}, {"Right"}, {"Right"}, {"Right"}, {"Right"}, {"Right"}, {"Right"}, {"Right"}},
         "EXTUP1",
         1},                                               // no further than the last cell
        {{{"=A"}, {"Ins"}, {"Ins"}, {"=B"}}, "ABTUP1", 0}, // Ins twice: overtype again
        {{{"F1"}, {"Alt-A"}, {"Up"}}, "EXTUP1", 3},        // other keys are refused
        {{{"Ins"}, {"Del"}, {"=ab cd"}}, "ab cdXTU", 0},   // insert pushes the rest out
    };
    for (const auto& c : cases) {
        const auto r = edit_and_save(sample_prm(), "P", [&](auto& hb) {
            hb.type("A");
            play(hb, c.keys);
            hb.press("Enter");
        });
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(text_at(r.file, 986), c.result) << c.result;
        EXPECT_EQ(r.beeps(), c.beeps) << c.result;
    }
}

TEST(LineEditor, EscLeavesTheTextAndEnterTrimsTrailingBlanks) {
    const auto esc = edit_and_save(
        sample_prm(), "P", [](auto& hb) { hb.type("A").press("Tab").type("XY").press("Esc"); });
    EXPECT_EQ(text_at(esc.file, 986), "EXTUP1");
    const auto blanks = edit_and_save(sample_prm(), "P", [](auto& hb) {
        hb.type("A").press("Tab").type("  A   ").press("Enter");
    });
    EXPECT_EQ(text_at(blanks.file, 986), "  A");
}

struct NumberCase {
    const char* menu;
    char field;
    std::vector<Key> keys; // ends with Enter or Esc
    std::size_t offset;
    bool byte;
    int want;
    int beeps;
};

TEST(NumberEditor, LimitsAndRefusals) {
    const NumberCase cases[] = {
        // Kermit control quote character 32-127, a byte through its editing variable
        {"K", 'A', {{"Tab"}, {"Enter"}, {"Esc"}}, 67, true, '#', 1}, // blank reads 0: refused
        {"K", 'A', {{"Tab"}, {"=31"}, {"Enter"}, {"Esc"}}, 67, true, '#', 1},
        {"K", 'A', {{"Tab"}, {"=127"}, {"Enter"}}, 67, true, 127, 0},
        {"K", 'A', {{"Tab"}, {"=32"}, {"Enter"}}, 67, true, 32, 0},
        {"K", 'A', {{"Tab"}, {"=1x"}, {"Enter"}, {"Esc"}}, 67, true, '#', 2}, // x is refused
        // Break length 0-30000
        {"TG", 'I', {{"Tab"}, {"=30001"}, {"Enter"}, {"Esc"}}, 56, false, 250, 1},
        {"TG", 'I', {{"Tab"}, {"=99999"}, {"Enter"}, {"Esc"}}, 56, false, 250, 1},
        {"TG", 'I', {{"Tab"}, {"=30000"}, {"Enter"}}, 56, false, 30000, 0},
        // refused, then a good entry on the fresh field
        {"TG", 'I', {{"Tab"}, {"=99999"}, {"Enter"}, {"Tab"}, {"=7"}, {"Enter"}}, 56, false, 7, 1},
        // Wait for connection 0-999: a fourth digit does not fit; empty stores 0
        {"MG", 'F', {{"Tab"}, {"=1000"}, {"Enter"}}, 890, false, 100, 1},
        {"MG", 'F', {{"Tab"}, {"Enter"}}, 890, false, 0, 0},
        {"MG", 'F', {{"=7"}, {"Enter"}}, 890, false, 75, 0}, // overtype on "45"
        // Kermit packet size 20-94
        {"K",
         'B',
         {{"Tab"}, {"=19"}, {"Enter"}, {"Tab"}, {"=95"}, {"Enter"}, {"Esc"}},
         60,
         false,
         94,
         2},
    };
    for (const auto& c : cases) {
        const auto r = edit_and_save(sample_prm(), c.menu, [&](auto& hb) {
            hb.key(static_cast<screen::KeyCode>(c.field));
            play(hb, c.keys);
        });
        ASSERT_EQ(r.status, 0);
        const int got = c.byte ? r.file.at(c.offset) : word_at(r.file, c.offset);
        EXPECT_EQ(got, c.want) << c.menu << c.field;
        EXPECT_EQ(r.beeps(), c.beeps) << c.menu << c.field;
    }
}

TEST(ToggleEditor, WrapsAndEscKeepsTheStoredChoice) {
    struct Case {
        std::vector<Key> keys;
        int want;
    };
    // ASCII transfer G, CR translation (upload): NONE, STRIP, ADD LF; stored 0.
    const Case cases[] = {
        {{{"Space"}, {"Enter"}}, 1},
        {{{"Space"}, {"=x"}, {"KeypadEnter"}}, 2}, // any key steps; keypad Enter accepts
        {{{"Space"}, {"Space"}, {"Space"}, {"Enter"}}, 0},
        {{{"Space"}, {"Space"}, {"Esc"}}, 0},
    };
    for (const auto& c : cases) {
        const auto r = edit_and_save(sample_prm(), "A", [&](auto& hb) {
            hb.type("G");
            play(hb, c.keys);
        });
        EXPECT_EQ(word_at(r.file, 88), c.want);
        EXPECT_EQ(r.beeps(), 0);
    }
}

TEST(ToggleEditor, BlockCheckTypeIsStoredPlusOne) {
    const auto r = edit_and_save(sample_prm(), "K",
                                 [](auto& hb) { hb.type("I").press("Space").press("Enter"); });
    EXPECT_EQ(word_at(r.file, 70), 2); // "2 BYTE CHECKSUM"
}

TEST(ListEditor, LetterSearchWrapsAndEscRestoresTheScreen) {
    struct Case {
        std::vector<Key> keys; // inside the pop-up; ANSI (2) is stored
        int want;
        int beeps;
    };
    const Case cases[] = {
        {{{"=v"}, {"Enter"}}, 0, 0},                                          // VT52
        {{{"=V"}, {"=V"}, {"Enter"}}, 1, 0},                                  // VT102
        {{{"=V"}, {"=V"}, {"=V"}, {"Enter"}}, 0, 0},                          // back to VT52
        {{{"=T"}, {"Enter"}}, 7, 0},                                          // TVI 910
        {{{"=T"}, {"=T"}, {"=T"}, {"=T"}, {"=T"}, {"=T"}, {"Enter"}}, 15, 0}, // ... TTY
        {{{"=T"}, {"=T"}, {"=T"}, {"=T"}, {"=T"}, {"=T"}, {"=T"}, {"Enter"}}, 7, 0},
        {{{"Up"}, {"Up"}, {"Up"}, {"Enter"}}, 15, 0}, // wraps to the last
        {{{"Down"}, {"Enter"}}, 3, 0},
        {{{"=Q"}, {"Enter"}}, 2, 1}, // no match: beep
        {{{"=A"}, {"Enter"}}, 5, 0}, // ADDS VP after ANSI
        {{{"Down"}, {"Esc"}}, 2, 0},
    };
    for (const auto& c : cases) {
        const auto r = edit_and_save(sample_prm(), "TG", [&](auto& hb) {
            hb.type("A");
            play(hb, c.keys);
        });
        EXPECT_EQ(word_at(r.file, 38), c.want);
        EXPECT_EQ(r.beeps(), c.beeps);
    }

    const auto r = run_app(sample_prm(), [](auto& hb) {
        hb.press("Space").type("TG").snapshot(true).type("A").press("Down").press("Esc");
        hb.snapshot(true).press("Esc").press("Esc").press("Esc");
    });
    ASSERT_EQ(r.snapshots.size(), 2u);
    EXPECT_EQ(r.snapshots[0], r.snapshots[1]);
}

TEST(CharacterEditor, BlankAndPrintableEntries) {
    struct Case {
        char field;
        std::vector<Key> keys;
        std::size_t offset;
        int want;
        int beeps;
    };
    const Case cases[] = {
        {'F', {{"=~"}, {"Enter"}}, 1040, '~', 0},
        {'F', {{"=x"}, {"Tab"}, {"Enter"}}, 1040, 0, 0}, // blank stores 0
        {'F', {{"Space"}, {"Enter"}}, 1040, 0, 0},
        {'K', {{"Tab"}, {"Enter"}, {"Esc"}}, 118, '/', 1}, // 32-126: blank refused
        {'K', {{"=!"}, {"Enter"}}, 118, '!', 0},
        {'K', {{"Ctrl-A"}, {"Enter"}}, 118, '/', 1}, // not printable: refused
    };
    for (const auto& c : cases) {
        const auto r = edit_and_save(sample_prm(), "G", [&](auto& hb) {
            hb.key(static_cast<screen::KeyCode>(c.field));
            play(hb, c.keys);
        });
        EXPECT_EQ(r.file.at(c.offset), c.want) << c.field;
        EXPECT_EQ(r.beeps(), c.beeps) << c.field;
    }
}

TEST(StringEditor, ResultMessagesAreTypedInCaretForm) {
    const auto r = edit_and_save(sample_prm(), "MR", [](auto& hb) {
        hb.type("J").press("Tab").type("RING^M^^").press("Enter");
    });
    EXPECT_EQ(text_at(r.file, 874), "RING\r^^");
    EXPECT_EQ(text_at(r.file, 730), "CONNECT\r"); // the untouched ones come back as they were
}

TEST(FormEngine, LettersOutsideThePageBeep) {
    const auto r = run_app(sample_prm(), [](auto& hb) {
        hb.press("Space").type("MG").type("k").type("K").press("F1").press("Esc").press("Esc");
        hb.press("Esc");
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.beeps(), 3);
    EXPECT_EQ(r.keys_left, 0u);
}

} // namespace
} // namespace vintrel
