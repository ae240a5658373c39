/*
 * Exercises the window and screen-copy services on a headless backend over a screen where every
 * cell differs, so a cell restored from the wrong place shows up. Settings go in through an
 * attached parameter block, and set() writes them as little-endian words. The tests cover exact
 * restoration of nested windows and their cursors, the drop shadow and where it is left out, the
 * open and close sweeps, the failure paths for a missing buffer, and the attribute-then-character
 * order of cell rectangles.
 */
#include "screen/headless_backend.h"
#include "screen/screen_text.h"
#include "screen/services.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using namespace vintrel::screen;

namespace {
struct Windows : ::testing::Test {
    std::array<std::uint8_t, 1190> block{};
    HeadlessBackend backend;
    Services svc{backend};
    // Each cell gets a character that cycles through 90 codes from 33 and the attribute (row +
    // column) & 0x7F, which the tests recompute to check that a cell was left alone.
    Windows() {
        svc.attach_parameter_block(block);
        // A busy screen: every cell different.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                svc.scr_putc(r, c, static_cast<std::uint8_t>(33 + (r * 7 + c) % 90),
                             static_cast<Attr>((r + c) & 0x7F));
        svc.scr_goto(12, 34);
        svc.scr_cursor_off();
    }
    // Low byte first: 0x0102 stores 0x02 and then 0x01.
    void set(std::size_t offset, std::uint16_t value) {
        block[offset] = value & 0xFF;
        block[offset + 1] = value >> 8;
    }
};
const SoundEvent kSweepUp{SoundEvent::Kind::Sweep, 1000, 100, 1};
const SoundEvent kSweepDown{SoundEvent::Kind::Sweep, 100, 1000, 1};
} // namespace

TEST_F(Windows, NestedWindowsCloseBackToTheExactScreenAndCursor) {
    // Both window styles must leave behind the same screen, cursor and cursor-stack depth.
    for (std::uint16_t exploding : {0, 1}) {
        set(setting::ExplodingWindows, exploding);
        std::array<std::uint8_t, kScreenBytes> saved{};
        std::ranges::copy(svc.video().bytes(), saved.begin());
        const Pos cursor = svc.scr_get_cursor();
        Window outer = svc.scr_open_window({5, 10, 15, 50, 0x1F});
        ASSERT_TRUE(outer);
        svc.scr_goto(6, 12);
        const auto mid = screen_text_and_attributes(svc.video());
        Window inner = svc.scr_open_window({8, 30, 20, 70, 0x4E});
        svc.scr_goto(9, 31);
        EXPECT_EQ(svc.cursor_depth(), 2);
        // The inner close must bring back the screen with only the outer window open, and the
        // cursor set inside it.
        svc.scr_close_window(std::move(inner));
        EXPECT_EQ(screen_text_and_attributes(svc.video()), mid);
        EXPECT_EQ(svc.scr_get_cursor(), pos(6, 12));
        svc.scr_close_window(std::move(outer));
        EXPECT_TRUE(std::ranges::equal(svc.video().bytes(), saved));
        EXPECT_EQ(svc.scr_get_cursor(), cursor);
        EXPECT_EQ(svc.cursor_depth(), 0);
    }
}

TEST_F(Windows, DropShadowSetsAttributesRightAndBelow) {
    const auto chars_before = screen_text(svc.video());
    Window w = svc.scr_open_window({5, 10, 9, 30, 0x1F});
    const auto& v = svc.video();
    // The window spans rows 5 to 9 and columns 10 to 30. The shadow covers columns 31 and 32 from
    // row 6 to row 9, then row 10 from column 12 to column 32.
    for (int r = 6; r <= 9; ++r) {
        EXPECT_EQ(v.attr_at(r, 31), 0x07) << r;
        EXPECT_EQ(v.attr_at(r, 32), 0x07) << r;
    }
    EXPECT_EQ(v.attr_at(5, 31), (5 + 31) & 0x7F); // the top row has none
    for (int c = 12; c <= 32; ++c)
        EXPECT_EQ(v.attr_at(10, c), 0x07) << c;
    EXPECT_EQ(v.attr_at(10, 11), (10 + 11) & 0x7F);
    EXPECT_EQ(v.attr_at(10, 33), (10 + 33) & 0x7F);
    // The characters under the shadow stay.
    EXPECT_EQ(v.char_at(10, 20), chars_before[10 * 81 + 20]);
    svc.scr_close_window(std::move(w));
}

TEST_F(Windows, NoShadowAtTheRightOrBottomEdge) {
    struct Case {
        int top, left, bottom, right;
    };
    // Right edge 77, bottom edge 23, and the full screen fail the shadow condition on the right,
    // at the bottom, and on both.
    for (const Case c : {Case{5, 10, 9, 77}, Case{5, 10, 23, 30}, Case{0, 0, 24, 79}}) {
        const auto before = screen_attributes(svc.video());
        Window w = svc.scr_open_window({c.top, c.left, c.bottom, c.right, 0x1F});
        // Outside the box nothing changed.
        const auto after = screen_attributes(svc.video());
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kCols; ++col) {
                if (r >= c.top && r <= c.bottom && col >= c.left && col <= c.right)
                    continue;
                // Each attribute takes two characters of the text, and each row takes 161.
                ASSERT_EQ(after.substr(r * 161 + col * 2, 2), before.substr(r * 161 + col * 2, 2))
                    << c.bottom << "," << c.right << " cell " << r << "," << col;
            }
        svc.scr_close_window(std::move(w));
    }
}

TEST_F(Windows, SweepsOnlyWithSoundEffects) {
    Window w = svc.scr_open_window({5, 10, 9, 30, 0x1F});
    svc.scr_close_window(std::move(w));
    EXPECT_TRUE(backend.sounds().empty());
    set(setting::SoundEffects, 1);
    w = svc.scr_open_window({5, 10, 9, 30, 0x1F});
    svc.scr_close_window(std::move(w));
    // The sweep up comes from the save on open, and the sweep down comes from the restore on
    // close.
    EXPECT_EQ(backend.sounds(), (std::vector<SoundEvent>{kSweepUp, kSweepDown}));
}

TEST_F(Windows, SaveWithoutBufferShowsTheMessageAndPutsRow24Back) {
    set(setting::AlarmSound, 1);
    set(setting::SoundEffects, 1);
    const auto before = screen_text_and_attributes(svc.video());
    // Queues a snapshot and a Space key for the key read inside the failure message, so the single
    // snapshot shows the message in place.
    backend.snapshot(true).key(bios::Space);
    EXPECT_FALSE(svc.scr_save_screen(nullptr));
    ASSERT_EQ(backend.snapshots().size(), 1u);
    const auto& shown = backend.snapshots()[0];
    const std::string text = " Unable to allocate screen storage, press any key...";
    // The 52-character text starts at column 40 - 26 = 14, so the row is 14 spaces, then the text,
    // then padding to 80.
    const std::string expected_row = std::string(40 - text.size() / 2, ' ') + text;
    EXPECT_NE(shown.find(expected_row + std::string(80 - expected_row.size(), ' ') + "\n"),
              std::string::npos);
    std::string status_attrs;
    for (int i = 0; i < 80; ++i)
        status_attrs += "70";
    // The snapshot ends with row 24's attributes: 0x70 in all 80 cells.
    EXPECT_TRUE(shown.ends_with(status_attrs + "\n"));
    EXPECT_EQ(screen_text_and_attributes(svc.video()), before);
    // The error beep, and no sweep on this path.
    EXPECT_EQ(backend.sounds(), (std::vector<SoundEvent>{{SoundEvent::Kind::Tone, 220, 20, 0}}));
    EXPECT_EQ(svc.scr_get_cursor(), pos(12, 34));
}

TEST_F(Windows, RestoreWithoutBufferResetsTheScreenThroughTheHook) {
    int resets = 0;
    std::string status;
    // Both hooks record the call and then run the default, so the screen still changes as usual.
    svc.hooks.screen_reset = [&] {
        ++resets;
        svc.default_screen_reset();
    };
    svc.hooks.help_status_line = [&](std::string_view text) {
        status = text;
        svc.default_help_status_line(text);
    };
    backend.key(bios::Enter);
    const std::string row24 = row_text(svc.video(), 24);
    EXPECT_FALSE(svc.scr_restore_screen(nullptr));
    EXPECT_EQ(status, " Unable to restore screen, press any key...");
    EXPECT_EQ(resets, 1);
    // The reset clears rows 0 to 23 to 0x07 and homes the cursor. Row 24 is put back after the
    // message, which consumed exactly one key.
    EXPECT_EQ(row_text(svc.video(), 0), std::string(80, ' '));
    EXPECT_EQ(svc.video().attr_at(23, 79), 0x07);
    EXPECT_EQ(row_text(svc.video(), 24), row24);
    EXPECT_EQ(svc.scr_get_cursor(), pos(0, 0));
    EXPECT_EQ(backend.keys_read(), 1);
}

TEST_F(Windows, CellRectanglesRoundTripInAttributeCharacterOrder) {
    const auto cells = svc.scr_read_cells(2, 3, 4, 6);
    // 3 rows x 4 columns x 2 bytes = 24. Each cell gives attribute then character, so index 23 is
    // the character of (4,6).
    ASSERT_EQ(cells.size(), 3u * 4u * 2u);
    EXPECT_EQ(cells[0], svc.video().attr_at(2, 3));
    EXPECT_EQ(cells[1], svc.video().char_at(2, 3));
    EXPECT_EQ(cells[23], svc.video().char_at(4, 6));
    EXPECT_EQ(svc.scr_get_cursor(), pos(12, 34));
    svc.scr_write_cells(10, 40, 12, 43, cells);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(svc.video().char_at(10 + r, 40 + c), svc.video().char_at(2 + r, 3 + c));
            EXPECT_EQ(svc.video().attr_at(10 + r, 40 + c), svc.video().attr_at(2 + r, 3 + c));
        }
    EXPECT_EQ(svc.scr_get_cursor(), pos(12, 34));
    // Row 25 is off the screen, so the whole rectangle is rejected rather than clipped.
    EXPECT_TRUE(svc.scr_read_cells(24, 0, 25, 79).empty()); // off the screen: nothing
}
