/*
 * Tests for the keyboard and sound services. Table tests pin down how a raw BIOS key code passes
 * through fold_read and then fold_plain. Fixture tests queue keys on a HeadlessBackend and read
 * them back through Services, including the help hook, the yes/no prompt and the error beep.
 * Services reads its settings from a zeroed 1190-byte parameter block, so each test turns on only
 * the settings it needs.
 */
#include "screen/headless_backend.h"
#include "screen/screen_text.h"
#include "screen/services.h"

#include <array>
#include <gtest/gtest.h>

using namespace vintrel::screen;

// Each case gives the raw code, the result of fold_read, and the result of fold_plain applied to
// that. The cases show that the scan byte is dropped for main-keyboard characters such as 0x1E61,
// giving 0x0061. Keypad, grey and E0-prefixed codes keep it on a read, and the plain fold then
// strips the prefix or the grey E0 byte, so 0x48E0 becomes 0x4800. Codes with a zero low byte pass
// through both folds unchanged.
TEST(KeyFolding, ReadAndPlainFoldsFollowTheRulesInOrder) {
    struct Case {
        KeyCode bios, read, plain;
        const char* what;
    };
    const Case cases[] = {
        {0x1E61, 0x0061, 0x0061, "letter a"},
        {0x1E41, 0x0041, 0x0041, "letter A"},
        {0x3920, 0x0020, 0x0020, "space bar"},
        {0x1C0D, 0x000D, 0x000D, "Enter"},
        {0xE00D, 0xE00D, 0x000D, "keypad Enter"},
        {0xE02F, 0xE02F, 0x002F, "keypad slash"},
        {0x011B, 0x001B, 0x001B, "Esc"},
        {0x0F09, 0x0009, 0x0009, "Tab"},
        {0x0E08, 0x0E08, 0x0008, "Backspace"},
        {0x0E7F, 0x0E7F, 0x007F, "Ctrl-Backspace"},
        {0x2C00, 0x2C00, 0x2C00, "Alt-Z"},
        {0x48E0, 0x48E0, 0x4800, "grey Up"},
        {0x4800, 0x4800, 0x4800, "keypad Up"},
        {0x75E0, 0x75E0, 0x7500, "grey Ctrl-End"},
        {0x3B00, 0x3B00, 0x3B00, "F1"},
        {0x4E2B, 0x4E2B, 0x002B, "keypad plus"},
        {0x0D2B, 0x002B, 0x002B, "main plus"},
        {0x372A, 0x372A, 0x002A, "keypad star: first kept"},
        {0x092A, 0x002A, 0x002A, "main star"},
        {0x4737, 0x4737, 0x0037, "keypad 7"},
        {0x0837, 0x0037, 0x0037, "main 7"},
        {0x1C0A, 0x000A, 0x000A, "Ctrl-Enter"},
        {0x8600, 0x8600, 0x8600, "F12: negative, low byte 0"},
        {0x00E0, 0x00E0, 0x00E0, "alpha typed on the keypad"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fold_read(c.bios), c.read) << c.what;
        EXPECT_EQ(fold_plain(fold_read(c.bios)), c.plain) << c.what;
    }
}

TEST(KeyFolding, KeyCodeConstantsAreWhatTheFoldsGive) {
    // The key:: constants must equal what the two folds make of the matching bios:: codes. A read
    // keeps grey keys distinct, which is why PgUp is compared with key::grey.
    EXPECT_EQ(fold_plain(fold_read(bios::Up)), key::Up);
    EXPECT_EQ(fold_plain(fold_read(bios::KeypadPgDn)), key::PgDn);
    EXPECT_EQ(fold_plain(fold_read(bios::CtrlEnd)), key::CtrlEnd);
    EXPECT_EQ(fold_plain(fold_read(bios::Backspace)), key::Backspace);
    EXPECT_EQ(fold_read(bios::PgUp), key::grey(key::PgUp));
}

namespace {
// Each test gets its own zeroed parameter block attached before any service call, so every setting
// starts at zero.
struct Keyboard : ::testing::Test {
    std::array<std::uint8_t, 1190> block{};
    HeadlessBackend backend;
    Services svc{backend};
    Keyboard() { svc.attach_parameter_block(block); }
    // Stores a 16-bit setting low byte first. For example, set(o, 0x0102) writes 0x02 at o and
    // 0x01 at o+1.
    void set(std::size_t offset, std::uint16_t value) {
        block[offset] = value & 0xFF;
        block[offset + 1] = value >> 8;
    }
};
} // namespace

TEST_F(Keyboard, ReadsFoldThroughTheBackend) {
    svc.kbd_init();
    // The queue feeds the four reads below in order. The same keypad Enter is read once raw and
    // once plain, so only the fold differs between them.
    backend.key(bios::KeypadEnter).key(bios::KeypadEnter).key(0x48E0).press("Space");
    EXPECT_EQ(svc.kbd_read(), 0xE00D);
    EXPECT_EQ(svc.kbd_read_plain(), 0x000D);
    EXPECT_EQ(svc.kbd_read_plain(), key::Up);
    EXPECT_EQ(svc.kbd_read(), key::Space);
    // Once every queued key has been read, the headless backend throws instead of blocking.
    EXPECT_THROW(svc.kbd_read(), NoMoreKeys);
}

TEST_F(Keyboard, PlainReadGoesThroughTheHelpAwareHook) {
    int help_opened = 0;
    // kbd_read_plain calls this hook when it is set. Here the hook eats Alt-Z, counts it as a help
    // request, and passes on the next key.
    svc.hooks.help_aware_read = [&] {
        KeyCode k = svc.kbd_read();
        while (k == key::AltZ) {
            ++help_opened;
            k = svc.kbd_read();
        }
        return k;
    };
    backend.press("Alt-Z").key(bios::Del);
    EXPECT_EQ(svc.kbd_read_plain(), key::Del);
    EXPECT_EQ(help_opened, 1);
}

TEST(KeyboardInit, TypematicOnlyOnEnhancedKeyboardsWithTheSpeedup) {
    struct Case {
        bool enhanced;
        std::uint16_t speedup;
        bool typematic;
    };
    // Typematic is set only when both conditions hold. An enhanced keyboard with a zero speedup,
    // or a non-enhanced one with the speedup, gets none.
    for (const Case c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, 1, false}}) {
        HeadlessBackend backend({.enhanced_keyboard = c.enhanced});
        Services svc(backend);
        std::array<std::uint8_t, 1190> block{};
        block[setting::EnhancedKbSpeedup] = static_cast<std::uint8_t>(c.speedup);
        svc.attach_parameter_block(block);
        svc.kbd_init();
        EXPECT_EQ(svc.kbd_enhanced, c.enhanced ? 1 : 0);
        EXPECT_EQ(backend.typematic_set(), c.typematic);
    }
}

// With no enhanced keyboard, kbd_read already gives the standard codes. Keypad Enter reads as
// Enter and keypad slash as 0x002F, with no E0 prefix.
TEST(KeyboardInit, OlderKeyboardReadGivesTheStandardCodes) {
    HeadlessBackend backend({.enhanced_keyboard = false});
    Services svc(backend);
    svc.kbd_init();
    backend.key(bios::KeypadEnter).key(bios::Up).key(bios::KeypadSlash);
    EXPECT_EQ(svc.kbd_read(), key::Enter);
    EXPECT_EQ(svc.kbd_read(), 0x4800);
    EXPECT_EQ(svc.kbd_read(), 0x002F);
}

TEST_F(Keyboard, YesNoAnswersAndShowsTheAnswer) {
    struct Case {
        const char* keys;
        int default_answer;
        int answer;
        int beeps;
    };
    // Keys by name, separated by blanks.
    const Case cases[] = {
        {"Y", 0, 1, 0},
        {"y", 0, 1, 0},
        {"N", 1, 0, 0},
        {"n", 1, 0, 0},
        {"Esc", 1, 0, 0},
        {"Enter", 1, 1, 0},
        {"Enter", 0, 0, 0},
        {"KeypadEnter", 1, 1, 0},
        {"Alt-Z x Space y", 0, 1, 3},
        {"Keypad+ Enter", 1, 1, 1},
    };
    set(setting::AlarmSound, 1);
    // Keys are queued by name: single characters are typed, longer names are pressed. Sounds are
    // cleared so each case counts only its own beeps.
    for (const auto& c : cases) {
        backend.clear_sounds();
        std::string_view keys = c.keys;
        while (!keys.empty()) {
            const auto blank = keys.find(' ');
            const auto name = keys.substr(0, blank);
            if (name.size() == 1)
                backend.type(name);
            else
                backend.press(name);
            keys = blank == std::string_view::npos ? "" : keys.substr(blank + 1);
        }
        // The cursor is hidden before each call so the test can check that kbd_yes_no leaves it
        // hidden afterwards.
        svc.scr_cursor_off();
        EXPECT_EQ(svc.kbd_yes_no(pos(7, 42), 0x0F, c.default_answer), c.answer) << c.keys;
        // With AlarmSound on, each key the prompt rejects beeps once. "Alt-Z x Space y" gives
        // three beeps before y answers.
        EXPECT_EQ(backend.sounds().size(), static_cast<std::size_t>(c.beeps)) << c.keys;
        EXPECT_EQ(row_text(svc.video(), 7).substr(42, 3), c.answer ? "Yes" : "No ") << c.keys;
        EXPECT_EQ(svc.video().attr_at(7, 44), 0x0F);
        EXPECT_EQ(svc.scr_cursor_shown, 0) << "hidden on entry, hidden again";
        // No key may be left over, so every case proves that the prompt stops at its answering
        // key.
        EXPECT_EQ(backend.keys_left(), 0u) << c.keys;
    }
}

TEST_F(Keyboard, YesNoShowsTheDefaultWithTheCursorOnIt) {
    svc.scr_cursor_on();
    // The snapshot is queued ahead of Esc, so it records the screen at the moment the prompt first
    // waits for a key.
    backend.snapshot().key(bios::Esc);
    EXPECT_EQ(svc.kbd_yes_no(pos(7, 42), 0x0F, 1), 0);
    // The snapshot text holds 81 characters per row (80 cells plus a newline). This offset is row
    // 7, column 42, where the default answer is shown before Esc turns it into "No".
    EXPECT_EQ(backend.snapshots()[0].substr(7 * 81 + 42, 3), "Yes");
    EXPECT_EQ(svc.scr_get_cursor(), pos(7, 42));
    EXPECT_EQ(svc.scr_cursor_shown, 1);
}

TEST_F(Keyboard, ErrorBeepOnlyWithAlarmSound) {
    // The fixture leaves AlarmSound at zero, so the rejected F1 makes no sound.
    backend.press("F1").press("Enter");
    svc.kbd_yes_no(pos(7, 42), 0x0F, 1);
    EXPECT_TRUE(backend.sounds().empty());
    int hooked = 0;
    svc.hooks.error_beep = [&] { ++hooked; };
    // Once a hook is set, the one rejected key reaches it, even though AlarmSound is still zero.
    backend.press("F1").press("Enter");
    svc.kbd_yes_no(pos(7, 42), 0x0F, 1);
    EXPECT_EQ(hooked, 1);
}

TEST_F(Keyboard, ToneAndSweepsReachTheBackend) {
    svc.snd_tone(220, 20);
    svc.snd_tone(5, 0); // below the timer's reach: the lowest tone, one unit
    svc.snd_sweep_up();
    svc.snd_sweep_down();
    // Events are recorded in call order. The too-low tone comes out as 19 for one unit of time.
    EXPECT_EQ(backend.sounds(), (std::vector<SoundEvent>{{SoundEvent::Kind::Tone, 220, 20, 0},
                                                         {SoundEvent::Kind::Tone, 19, 1, 0},
                                                         {SoundEvent::Kind::Sweep, 1000, 100, 1},
                                                         {SoundEvent::Kind::Sweep, 100, 1000, 1}}));
}
