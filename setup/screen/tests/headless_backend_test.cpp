/*
 * Tests the scripted HeadlessBackend, the key-name tables that scripts use, and the plain-text
 * rendering of the screen.
 */
#include "screen/headless_backend.h"
#include "screen/named_keys.h"
#include "screen/screen_text.h"
#include "screen/services.h"

#include <gtest/gtest.h>

using namespace vintrel::screen;

TEST(NamedKeys, NamesAndCharactersGiveEnhancedKeyboardCodes) {
    struct Case {
        const char* name;
        KeyCode code;
    };
    const Case cases[] = {
        {"Enter", 0x1C0D},   {"KeypadEnter", 0xE00D}, {"Esc", 0x011B},
        {"Tab", 0x0F09},     {"Shift-Tab", 0x0F00},   {"Backspace", 0x0E08},
        {"Space", 0x3920},   {"Up", 0x48E0},          {"PgDn", 0x51E0},
        {"Del", 0x53E0},     {"Keypad-Up", 0x4800},   {"Keypad+", 0x4E2B},
        {"Keypad7", 0x4737}, {"Ctrl-End", 0x75E0},    {"Ctrl-Home", 0x77E0},
        {"F1", 0x3B00},      {"F10", 0x4400},         {"F12", 0x8600},
        {"Alt-Z", 0x2C00},   {"Alt-z", 0x2C00},       {"Alt-F1", 0x6800},
        {"Ctrl-A", 0x1E01},  {"Alt-1", 0x7800},       {"Ctrl-Backspace", 0x0E7F},
    };
    for (const auto& c : cases)
        EXPECT_EQ(named_key(c.name), c.code) << c.name;
    // Unknown prefixes and a lower-case name give nullopt, while the letter after Alt- may be
    // either case.
    EXPECT_EQ(named_key("Hyper-Q"), std::nullopt);
    EXPECT_EQ(named_key("enter"), std::nullopt);
    EXPECT_EQ(char_key('3'), 0x0433);
    EXPECT_EQ(char_key('#'), 0x0423);
    EXPECT_EQ(char_key('?'), 0x353F);
    // Tab has no character code here, which is why type() rejects a string containing one below.
    EXPECT_EQ(char_key('\t'), std::nullopt);
}

TEST(HeadlessBackend, ScriptSnapshotsAndExhaustion) {
    HeadlessBackend backend;
    Services svc(backend);
    // The script queues 'O', 'k', a snapshot, Esc and a snapshot with attributes.
    backend.type("Ok").snapshot().press("Esc").snapshot(true);
    svc.scr_puts(pos(0, 0), 0x1E, "first");
    EXPECT_EQ(svc.kbd_read(), 'O');
    svc.scr_puts(pos(0, 0), 0x70, "second");
    EXPECT_EQ(svc.kbd_read(), 'k');
    EXPECT_EQ(backend.keys_left(), 1u);
    EXPECT_EQ(svc.kbd_read(), key::Esc);
    EXPECT_THROW(svc.kbd_read(), NoMoreKeys);
    ASSERT_EQ(backend.snapshots().size(), 2u);
    // The first snapshot already shows "second", written after 'k' was read, so a snapshot is
    // taken when a read reaches it; the longer "second" covers all of "first".
    EXPECT_TRUE(backend.snapshots()[0].starts_with("second" + std::string(74, ' ') + "\n"));
    EXPECT_EQ(backend.snapshots()[1], screen_text_and_attributes(svc.video()));
    // Six 70 pairs for "second" over the first cells, then 07 for the rest of the row.
    EXPECT_TRUE(backend.snapshots()[1].find("--- attributes\n707070707070070707") !=
                std::string::npos);
    // The read that threw is not counted.
    EXPECT_EQ(backend.keys_read(), 3);
    EXPECT_THROW(backend.press("NoSuchKey"), std::invalid_argument);
    EXPECT_THROW(backend.type("tab\there"), std::invalid_argument);
}

TEST(ScreenText, RendersEveryRowAsUtf8) {
    HeadlessBackend backend;
    Services svc(backend);
    svc.scr_box(0, 0, 24, 79, 0x07);
    svc.scr_puts(pos(23, 1), 0x70, "\x11\xC4\xD9 \x18\x19");
    const std::string text = screen_text(svc.video());
    EXPECT_TRUE(text.starts_with("╔" + [] {
        std::string s;
        for (int i = 0; i < 78; ++i)
            s += "═";
        return s;
    }() + "╗\n"));
    // Row 23 starts with the box's left side, then the six characters written at column 1.
    EXPECT_EQ(cells_text(svc.video(), 23, 0, 7), "║◄─┘ ↑↓");
    EXPECT_TRUE(text.ends_with("╝\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    const std::string attrs = screen_attributes(svc.video());
    // Each row is 80 two-digit attributes plus a newline, 161 characters.
    EXPECT_EQ(attrs.size(), 25u * 161u);
    EXPECT_EQ(attrs.substr(23 * 161, 6), "077070");
}
