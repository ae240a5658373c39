/*
 * Checks the text-screen model against the byte layout and BIOS behaviour it imitates: cell
 * addressing, clipping of direct writes, rectangle scrolling, teletype wrapping and scrolling, and
 * repeated character writes. Most tests start from fill_rows, so a cell's letter and attribute
 * show which row it came from.
 */
#include "screen/video_memory.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace vintrel::screen;

namespace {
// Row r gets 'A' + r in all 80 cells with attribute r; after a scroll, both values name the source
// row.
void fill_rows(VideoMemory& v) {
    for (int r = 0; r < kRows; ++r) {
        v.set_cursor(r, 0);
        v.write_char_attr(static_cast<std::uint8_t>('A' + r), static_cast<Attr>(r), kCols);
    }
}
} // namespace

TEST(VideoMemory, CellsAreAddressedLikeVideoMemory) {
    VideoMemory v;
    const std::array<std::uint8_t, 4> bytes{'x', 0x1E, 'y', 0x2F};
    // Offset 3 x 160 + 78 x 2 = 636, so the four bytes fill cells (3,78) and (3,79), character
    // then attribute.
    v.write(cell_offset(3, 78), bytes);
    EXPECT_EQ(cell_offset(3, 78), 3 * 160 + 78 * 2);
    EXPECT_EQ(v.char_at(3, 78), 'x');
    EXPECT_EQ(v.attr_at(3, 78), 0x1E);
    EXPECT_EQ(v.char_at(3, 79), 'y');
    EXPECT_EQ(v.attr_at(3, 79), 0x2F);
}

TEST(VideoMemory, WritesPastTheEndAreDropped) {
    VideoMemory v;
    const std::vector<std::uint8_t> bytes(10, 0x41);
    // At offset 3996 only 4 of the 10 bytes fit, covering the last two cells; the next write and
    // the poke start outside 0..3999 and change nothing.
    v.write(kScreenBytes - 4, bytes);
    v.write(kScreenBytes + 10, bytes);
    v.poke(-1, 1);
    EXPECT_EQ(v.char_at(24, 78), 0x41);
    EXPECT_EQ(v.attr_at(24, 79), 0x41);
    EXPECT_EQ(v.char_at(0, 0), ' ');
}

TEST(VideoMemory, ScrollUpMovesTheRectangleAndBlanksTheBottom) {
    VideoMemory v;
    fill_rows(v);
    // Rows 5 to 9 and columns 10 to 20 move up by 2: rows 5 to 7 take rows 7 to 9, and rows 8 and
    // 9 are blanked with 0x4E.
    v.scroll_up(2, 5, 10, 9, 20, 0x4E);
    EXPECT_EQ(v.char_at(5, 10), 'A' + 7);
    EXPECT_EQ(v.char_at(7, 20), 'A' + 9);
    EXPECT_EQ(v.char_at(8, 15), ' ');
    EXPECT_EQ(v.attr_at(9, 20), 0x4E);
    EXPECT_EQ(v.char_at(5, 9), 'A' + 5); // outside the rectangle
    EXPECT_EQ(v.char_at(10, 15), 'A' + 10);
    v.scroll_up(0, 0, 0, 1, 1, 0x70); // count 0 clears
    EXPECT_EQ(v.char_at(1, 1), ' ');
    EXPECT_EQ(v.attr_at(0, 0), 0x70);
    EXPECT_EQ(v.char_at(0, 2), 'A');
}

TEST(VideoMemory, TeletypeWrapsAndScrollsAtTheBottom) {
    VideoMemory v;
    fill_rows(v);
    v.set_cursor(24, 79);
    v.teletype('z');
    // The write landed in the last cell, then the screen scrolled up one row.
    EXPECT_EQ(v.cursor(), pos(24, 0));
    EXPECT_EQ(v.char_at(23, 79), 'z');
    EXPECT_EQ(v.char_at(0, 0), 'B');
    EXPECT_EQ(v.char_at(24, 0), ' ');
    v.set_cursor(3, 79);
    v.teletype(0xBA);
    EXPECT_EQ(v.char_at(3, 79), 0xBA);
    EXPECT_EQ(v.attr_at(3, 79), 3 + 1); // attribute kept (rows moved up by one)
    EXPECT_EQ(v.cursor(), pos(4, 0));
    v.teletype('\r');
    v.teletype('\b');
    EXPECT_EQ(v.cursor(), pos(4, 0));
    v.teletype('\n');
    EXPECT_EQ(v.cursor(), pos(5, 0));
}

TEST(VideoMemory, CharacterWritesRunOnAndStopAtTheEnd) {
    VideoMemory v;
    v.set_cursor(0, 78);
    // Three cells from (0,78) run on to (1,0), and the cursor stays where it was.
    v.write_char_attr('#', 0x1F, 3);
    EXPECT_EQ(v.char_at(1, 0), '#');
    EXPECT_EQ(v.cursor(), pos(0, 78));
    v.set_cursor(24, 78);
    // Only the two cells left before the end of the buffer are written.
    v.write_char('-', 100);
    EXPECT_EQ(v.char_at(24, 79), '-');
    EXPECT_EQ(v.attr_at(24, 79), 0x07);
    v.set_cursor(1, 0);
    EXPECT_EQ(v.read_char_attr(), 0x1F00 | '#');
}
