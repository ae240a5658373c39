/*
 * Holds the 4000-byte text screen and the BIOS cursor state, and implements the BIOS video calls
 * on them. Direct writes are clipped to the buffer, while the cursor and scroll calls clamp rows
 * and columns onto the 25 x 80 page. write_char_attr, write_char and teletype all start at the
 * stored cursor, and teletype calls scroll_up when text runs off the bottom row.
 */
#include "video_memory.h"

#include <algorithm>

namespace vintrel::screen {

namespace {
constexpr std::uint8_t kBlank = 0x20;

int clamp_row(int r) {
    return std::clamp(r, 0, kRows - 1);
}
int clamp_col(int c) {
    return std::clamp(c, 0, kCols - 1);
}
} // namespace

VideoMemory::VideoMemory(std::uint8_t mode, std::uint8_t ega_info)
    : mode_(mode), ega_info_(ega_info) {
    for (int i = 0; i < kScreenBytes; i += 2) {
        cells_[i] = kBlank;
        cells_[i + 1] = 0x07;
    }
    if (mode_ == kModeMono) {
        cursor_start_ = 11;
        cursor_end_ = 12;
    }
}

// A write that starts outside the buffer is dropped whole; otherwise it is cut at the end, so 10
// bytes at offset 3996 copy 4.
void VideoMemory::write(int offset, std::span<const std::uint8_t> data) {
    if (offset < 0 || offset >= kScreenBytes)
        return;
    const auto n =
        std::min<std::size_t>(data.size(), static_cast<std::size_t>(kScreenBytes - offset));
    std::copy_n(data.begin(), n, cells_.begin() + offset);
}

void VideoMemory::poke(int offset, std::uint8_t value) {
    if (offset < 0 || offset >= kScreenBytes)
        return;
    cells_[offset] = value;
}

std::uint8_t VideoMemory::peek(int offset) const {
    return offset >= 0 && offset < kScreenBytes ? cells_[offset] : 0;
}

void VideoMemory::set_cursor_shape(std::uint8_t start, std::uint8_t end) {
    cursor_start_ = start;
    cursor_end_ = end;
}

void VideoMemory::set_cursor(int row, int col) {
    // The BIOS keeps whatever it is given; a position off the page simply shows no cursor. The
    // model keeps it on the page so that every reader can index cells with it.
    cursor_ = pos(clamp_row(row), clamp_col(col));
}

// Unlike write, out-of-range corners are clamped onto the screen before the check for an empty
// rectangle.
void VideoMemory::scroll_up(int count, int top, int left, int bottom, int right, Attr attr) {
    top = clamp_row(top);
    bottom = clamp_row(bottom);
    left = clamp_col(left);
    right = clamp_col(right);
    if (top > bottom || left > right)
        return;
    const int height = bottom - top + 1;
    if (count <= 0 || count >= height)
        count = height; // 0 (and anything that empties the rectangle) clears it
    const auto width_bytes = static_cast<std::size_t>((right - left + 1) * 2);
    // Rows are copied top down, so each source row, count rows below, is read before it is
    // overwritten. With rows 5 to 9 and a count of 2, rows 7 to 9 move to 5 to 7, and rows 8 and 9
    // are blanked.
    for (int r = top; r + count <= bottom; ++r)
        std::copy_n(cells_.begin() + cell_offset(r + count, left), width_bytes,
                    cells_.begin() + cell_offset(r, left));
    for (int r = bottom - count + 1; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            cells_[cell_offset(r, c)] = kBlank;
            cells_[cell_offset(r, c) + 1] = attr;
        }
}

std::uint16_t VideoMemory::read_char_attr() const {
    const int off = cell_offset(pos_row(cursor_), pos_col(cursor_));
    return static_cast<std::uint16_t>(cells_[off + 1] << 8 | cells_[off]);
}

void VideoMemory::write_char_attr(std::uint8_t ch, Attr attr, int count) {
    int off = cell_offset(pos_row(cursor_), pos_col(cursor_));
    // The write runs on across row ends but stops at the last cell, so 100 cells from (24,78)
    // write 2.
    for (; count > 0 && off < kScreenBytes; --count, off += 2) {
        cells_[off] = ch;
        cells_[off + 1] = attr;
    }
}

void VideoMemory::write_char(std::uint8_t ch, int count) {
    int off = cell_offset(pos_row(cursor_), pos_col(cursor_));
    for (; count > 0 && off < kScreenBytes; --count, off += 2)
        cells_[off] = ch;
}

void VideoMemory::set_border(std::uint8_t colour) {
    border_ = colour & 0x0F;
}

void VideoMemory::teletype(std::uint8_t ch) {
    int row = pos_row(cursor_);
    int col = pos_col(cursor_);
    switch (ch) {
    case 0x07: // the bell is the speaker's business, not the screen's
        return;
    case 0x08:
        // At column 0 a backspace stays put; it does not move to the previous row.
        if (col > 0)
            --col;
        break;
    case 0x0D:
        col = 0;
        break;
    case 0x0A:
        ++row;
        break;
    default:
        // Only the character byte changes; the cell keeps its attribute.
        cells_[cell_offset(row, col)] = ch;
        if (++col == kCols) {
            col = 0;
            ++row;
        }
        break;
    }
    // Row 25 is reached only from the bottom row, by a line feed or by writing its last cell. The
    // cursor then stays on row 24.
    if (row == kRows) {
        row = kRows - 1;
        // The new bottom row takes the attribute of the cell the cursor lands on.
        scroll_up(1, 0, 0, kRows - 1, kCols - 1, cells_[cell_offset(row, col) + 1]);
    }
    cursor_ = pos(row, col);
}

} // namespace vintrel::screen
