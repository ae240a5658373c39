/*
 * Tests for the screen-drawing services, run on a HeadlessBackend whose video memory is read back
 * as text and attributes. The fixture attaches a zeroed 1190-byte parameter block; set() writes a
 * 16-bit setting into it, low byte first. The row and cells helpers turn a row, or a run of cells,
 * into a string. The tests cover text output with wrapping and length limits, formatted output,
 * attribute lists, frames and growing frames, cursor lines and the cursor stack, and scrolling
 * clears.
 */
#include "screen/headless_backend.h"
#include "screen/screen_text.h"
#include "screen/services.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using namespace vintrel::screen;

namespace {
// The block must be attached in the constructor, before any test calls a service that reads a
// setting.
struct Fixture : ::testing::Test {
    std::array<std::uint8_t, 1190> block{};
    HeadlessBackend backend;
    Services svc{backend};
    Fixture() { svc.attach_parameter_block(block); }
    void set(std::size_t offset, std::uint16_t value) {
        block[offset] = value & 0xFF;
        block[offset + 1] = value >> 8;
    }
    std::string row(int r) { return row_text(svc.video(), r); }
    std::string cells(int r, int c, int n) { return cells_text(svc.video(), r, c, n); }
};
using ScreenServices = Fixture;
} // namespace

TEST_F(ScreenServices, PutsWritesCellsAndRunsOntoTheNextRow) {
    // Text starting at column 76 fills four cells, then goes on at column 0 of the next row. Cells
    // after the text keep the default attribute 0x07.
    svc.scr_puts(pos(2, 76), 0x1E, "ABCDEF");
    EXPECT_EQ(cells(2, 76, 4), "ABCD");
    EXPECT_EQ(cells(3, 0, 3), "EF ");
    EXPECT_EQ(svc.video().attr_at(3, 1), 0x1E);
    EXPECT_EQ(svc.video().attr_at(3, 2), 0x07);
}

TEST_F(ScreenServices, PutsStopsAtZeroAndAt135Characters) {
    // The zero byte ends the text, so "cd" is never written. A 200-character string stops after
    // 135 cells: 80 on row 5 and 55 on row 6.
    svc.scr_puts(pos(0, 0), 0x07, std::string_view("ab\0cd", 5));
    EXPECT_EQ(cells(0, 0, 5), "ab   ");
    svc.scr_puts(pos(5, 0), 0x07, std::string(200, 'x'));
    EXPECT_EQ(row(5), std::string(80, 'x'));
    EXPECT_EQ(row(6), std::string(55, 'x') + std::string(25, ' '));
}

TEST_F(ScreenServices, PrintfFormatsLikeTheApplicationsFormats) {
    svc.scr_printf(pos(1, 48), 0x0F, "%30.30s", "MAIN MENU");
    EXPECT_EQ(cells(1, 48, 30), std::string(21, ' ') + "MAIN MENU");
    // The expected text follows printf conventions: left-justified 7, right-justified -12,
    // left-justified hex 3E8, and zero-padded 02F8.
    svc.scr_printf(pos(4, 0), 0x07, "%-3d|%5d|%c-|0x%-4X|%04X", 7, -12, 'B', 0x3E8, 0x2F8);
    EXPECT_EQ(cells(4, 0, 28), "7  |  -12|B-|0x3E8 |02F8    ");
    svc.scr_printf(pos(10, 0), 0x07, "%s", std::string(300, 'q').c_str());
    // 135 characters from column 0 end at row 11, column 54 (80 + 55 = 135), so column 55 stays
    // blank.
    EXPECT_EQ(cells(11, 54, 2), "q "); // cut at 135 characters
}

TEST_F(ScreenServices, PutListTakesEachAttributeWhenWriting) {
    std::uint16_t normal = 0x17, bright = 0x1F;
    // Each entry holds a pointer to its attribute rather than a copy. The third entry has no text.
    const std::array<ListEntry, 3> list{
        {{pos(3, 2), &bright, "A-"}, {pos(3, 5), &normal, "Label"}, {pos(9, 9), &normal, nullptr}}};
    normal = 0x21; // changed after the list was built: the list follows it
    svc.scr_put_list(list);
    EXPECT_EQ(cells(3, 2, 8), "A- Label");
    EXPECT_EQ(svc.video().attr_at(3, 2), 0x1F);
    EXPECT_EQ(svc.video().attr_at(3, 5), 0x21);
}

TEST_F(ScreenServices, BoxDrawsTheDoubleFrameOnlyOnItsEdge) {
    // The screen is filled with attribute 0x11 and text is placed inside the frame first. This
    // shows that scr_box leaves both alone away from the edge.
    svc.scr_clear(0, pos(0, 0), pos(24, 79), 0x11);
    svc.scr_puts(pos(6, 11), 0x22, "inside");
    svc.scr_box(5, 10, 8, 20, 0x1F);
    EXPECT_EQ(cells(5, 10, 11), "╔═════════╗");
    EXPECT_EQ(cells(6, 10, 11), "║inside   ║");
    EXPECT_EQ(cells(8, 10, 11), "╚═════════╝");
    EXPECT_EQ(svc.video().attr_at(6, 11), 0x22);
    EXPECT_EQ(svc.video().attr_at(8, 20), 0x1F);
    // Column 17 is just past "inside" (columns 11 to 16), so it still has the clear attribute
    // 0x11.
    EXPECT_EQ(svc.video().attr_at(6, 12 + 5), 0x11);
}

TEST_F(ScreenServices, ExplodeBoxEndsAsTheSameClearedFrameInBothModes) {
    // Whether it grows or not, the last step draws the caller's box over a cleared inside.
    for (std::uint16_t exploding : {0, 1}) {
        set(setting::ExplodingWindows, exploding);
        // Every cell is filled with dots first, so any cell the growing steps touch outside the
        // final box would show.
        svc.scr_clear(0, pos(0, 0), pos(24, 79), 0x07);
        for (int r = 0; r < 25; ++r)
            svc.scr_puts(pos(r, 0), 0x07, std::string(80, '.'));
        const int presents_before = backend.presents();
        svc.scr_explode_box(4, 30, 14, 50, 0x4F);
        EXPECT_EQ(cells(3, 29, 23), std::string(23, '.'));
        EXPECT_EQ(cells(4, 29, 23), ".╔═══════════════════╗.");
        for (int r = 5; r < 14; ++r)
            EXPECT_EQ(cells(r, 29, 23), ".║                   ║.") << "row " << r;
        EXPECT_EQ(cells(14, 29, 23), ".╚═══════════════════╝.");
        EXPECT_EQ(cells(15, 29, 23), std::string(23, '.'));
        EXPECT_EQ(svc.video().attr_at(9, 40), 0x4F);
        // Growing takes min(10/2, 20/2) - 1 + 1 = 5 steps, each shown on the display.
        EXPECT_EQ(backend.presents() - presents_before, exploding ? 4 : 0);
    }
}

TEST_F(ScreenServices, ExplodeBoxGrowsFromTheCentre) {
    set(setting::ExplodingWindows, 1);
    // Watch the first step: the display is shown before step 2 is drawn.
    struct Spy : HeadlessBackend {
        std::vector<std::string> frames;
        // Records the whole screen as text at each show, so the frames between steps can be
        // checked.
        void present(const VideoMemory& v) override { frames.push_back(screen_text(v)); }
    } spy;
    Services s(spy);
    s.attach_parameter_block(block);
    s.scr_explode_box(4, 30, 14, 50, 0x4F);
    ASSERT_EQ(spy.frames.size(), 4u);
    // Step 1: g = 4, box (8,34)-(10,46).
    std::vector<std::string> rows;
    // Splits the first frame on newlines into 25 rows.
    for (std::size_t at = 0, nl; (nl = spy.frames[0].find('\n', at)) != std::string::npos;
         at = nl + 1)
        rows.push_back(spy.frames[0].substr(at, nl - at));
    ASSERT_EQ(rows.size(), 25u);
    // The box is the caller's box moved in by g = 4 on each side: rows 4+4 to 14-4 and columns
    // 30+4 to 50-4. That gives a frame 13 cells wide, with blanks on both sides on an 80-column
    // row.
    EXPECT_EQ(rows[8], std::string(34, ' ') + "╔═══════════╗" + std::string(33, ' '));
    EXPECT_EQ(rows[9], std::string(34, ' ') + "║           ║" + std::string(33, ' '));
    EXPECT_EQ(rows[10], std::string(34, ' ') + "╚═══════════╝" + std::string(33, ' '));
    EXPECT_EQ(rows[7], std::string(80, ' '));
}

TEST_F(ScreenServices, SetAttrChangesOnlyTheAttribute) {
    svc.scr_puts(pos(7, 7), 0x1E, "Q");
    svc.scr_set_attr(0x70, cell_offset(7, 7));
    EXPECT_EQ(svc.video().char_at(7, 7), 'Q');
    EXPECT_EQ(svc.video().attr_at(7, 7), 0x70);
}

TEST(ScreenBorder, OnlyOnCgaClassAdapters) {
    // A zero value counts as a CGA-class adapter and takes the border colour. With 0x60 the border
    // stays 0.
    for (std::uint8_t ega : {0, 0x60}) {
        HeadlessBackend backend({.ega_info = ega});
        Services svc(backend);
        svc.scr_set_border(1);
        EXPECT_EQ(svc.video().border(), ega == 0 ? 1 : 0);
    }
}

TEST(ScreenInit, MonochromeDisplayUsesItsCursorLines) {
    HeadlessBackend mono({.video_mode = kModeMono});
    Services svc(mono);
    // scr_cursor_shown is cleared first, so the 1 below shows that scr_init sets it.
    svc.scr_cursor_shown = 0;
    svc.scr_init();
    EXPECT_EQ(svc.scr_mono, 1);
    EXPECT_EQ(svc.scr_cursor_top, 11);
    EXPECT_EQ(svc.scr_cursor_bottom, 12);
    EXPECT_EQ(svc.scr_cursor_shown, 1);
    svc.scr_cursor_off();
    EXPECT_TRUE(svc.video().cursor_hidden());
    // Hiding keeps the top line in the start value, with the 0x20 bit added.
    EXPECT_EQ(svc.video().cursor_start(), 11 | 0x20);
    svc.scr_cursor_top = 0; // block cursor, as the line editor's insert mode asks
    // scr_cursor_on takes its start and end from scr_cursor_top and scr_cursor_bottom at the time
    // of the call, so setting the top to 0 gives a full block.
    svc.scr_cursor_on();
    EXPECT_FALSE(svc.video().cursor_hidden());
    EXPECT_EQ(svc.video().cursor_start(), 0);
    EXPECT_EQ(svc.video().cursor_end(), 12);

    HeadlessBackend colour;
    Services c(colour);
    c.scr_init();
    c.scr_find_shadow();
    EXPECT_EQ(c.scr_mono, 0);
    EXPECT_EQ(c.scr_cursor_top, 6);
    EXPECT_EQ(c.scr_cursor_bottom, 7);
    EXPECT_EQ(c.scr_shadow, 0);
}

TEST_F(ScreenServices, CursorStackKeepsSixAndReusesTheBottomSlot) {
    for (int i = 0; i < 7; ++i) {
        svc.scr_goto(i, i + 10);
        svc.scr_push_cursor();
    }
    // Only six positions are kept. The seventh push changes nothing, and the pop below returns the
    // sixth position, (5,15).
    EXPECT_EQ(svc.cursor_depth(), 6); // the seventh push is dropped
    svc.scr_goto(20, 20);
    svc.scr_pop_cursor();
    EXPECT_EQ(svc.scr_get_cursor(), pos(5, 15)); // back to the sixth position
    for (int i = 0; i < 5; ++i)
        svc.scr_pop_cursor();
    EXPECT_EQ(svc.scr_get_cursor(), pos(0, 10));
    EXPECT_EQ(svc.cursor_depth(), 0);
    svc.scr_goto(22, 1);
    // Popping an empty stack gives the bottom slot's position, (0,10), again, and the depth stays
    // 0.
    svc.scr_pop_cursor(); // empty: the bottom slot again
    EXPECT_EQ(svc.scr_get_cursor(), pos(0, 10));
    EXPECT_EQ(svc.cursor_depth(), 0);
}

TEST_F(ScreenServices, ClearScrollsOrBlanksTheRectangle) {
    for (int r = 3; r <= 6; ++r)
        svc.scr_printf(pos(r, 1), 0x07, "line %d", r);
    // With mode 1, rows 3 to 6 from column 1 to 78 move up one line. Row 6 is blanked in attribute
    // 0x30, and column 79 is outside the rectangle, so it keeps 0x07.
    svc.scr_clear(1, pos(3, 1), pos(6, 78), 0x30);
    EXPECT_EQ(cells(3, 1, 6), "line 4");
    EXPECT_EQ(cells(5, 1, 6), "line 6");
    EXPECT_EQ(cells(6, 1, 6), "      ");
    EXPECT_EQ(svc.video().attr_at(6, 78), 0x30);
    EXPECT_EQ(svc.video().attr_at(6, 79), 0x07);
}
