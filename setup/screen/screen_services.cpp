// Writing, boxes and the cursor.
#include "services.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace vintrel::screen {

namespace {
// Caps one write. scr_puts sizes its cell buffer at twice this, and scr_printf sizes its text
// buffer at this plus the terminator.
constexpr std::size_t kTextLimit = 135;

// Box characters (code page 437, double line).
constexpr std::uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC,
                       kVertical = 0xBA, kHorizontal = 0xCD;
} // namespace

Services::Services(Backend& backend)
    : backend_(backend), video_(backend.video_mode(), backend.ega_info()) {}

// Reads two bytes little-endian: offset 106 combines block_[106] with block_[107] << 8. An empty
// block, or an offset whose second byte lies past the end, gives 0.
std::uint16_t Services::setting_word(std::size_t offset) const {
    if (offset + 2 > block_.size())
        return 0;
    return static_cast<std::uint16_t>(block_[offset] | block_[offset + 1] << 8);
}

void Services::scr_init() {
    scr_cursor_shown = 1;
    if (scr_get_mode() == kModeMono) {
        scr_cursor_top = 11;
        scr_cursor_bottom = 12;
        scr_mono = 1;
    }
}

void Services::scr_find_shadow() {
    scr_shadow = 0;
}

std::uint8_t Services::scr_get_mode() const {
    return video_.mode();
}

void Services::scr_puts(Pos at, Attr attr, std::string_view text) {
    // find returns npos when there is no zero byte, so min falls back to the limit.
    text = text.substr(0, std::min(text.find('\0'), kTextLimit));
    std::array<std::uint8_t, kTextLimit * 2> cells{};
    std::size_t n = 0;
    for (char c : text) {
        // Cells interleave character and attribute, and are written from the cell at the given
        // position onward.
        cells[n++] = static_cast<std::uint8_t>(c);
        cells[n++] = attr;
    }
    video_.write(cell_offset(pos_row(at), pos_col(at)), std::span(cells.data(), n));
}

void Services::scr_printf(Pos at, Attr attr, const char* format, ...) {
    std::array<char, kTextLimit + 1> text{};
    va_list args;
    va_start(args, format);
    // vsnprintf cuts the output to 135 characters and always terminates it inside the buffer.
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    scr_puts(at, attr, text.data());
}

void Services::scr_put_list(std::span<const ListEntry> entries) {
    for (const auto& e : entries) {
        // A null text ends the list before the end of the span. A null attr pointer writes in 07h.
        if (e.text == nullptr)
            break;
        scr_puts(e.at, static_cast<Attr>(e.attr ? *e.attr : 0x07), e.text);
    }
}

void Services::scr_putc(int row, int col, std::uint8_t ch, Attr attr) {
    // Drawing goes through the cursor, so the cursor is left on this cell afterwards.
    scr_goto(row, col);
    video_.write_char_attr(ch, attr, 1);
}

void Services::scr_set_attr(Attr attr, int offset) {
    // offset + 1 addresses the attribute byte, because each cell stores its character first.
    video_.poke(offset + 1, attr);
}

void Services::scr_clear(int count, Pos top_left, Pos bottom_right, Attr attr) {
    video_.scroll_up(count, pos_row(top_left), pos_col(top_left), pos_row(bottom_right),
                     pos_col(bottom_right), attr);
}

void Services::scr_set_border(int colour) {
    if (video_.ega_info() == 0)
        video_.set_border(static_cast<std::uint8_t>(colour));
}

// Corners are drawn first, then the sides and edges between them, each through scr_putc. With
// right - left >= 2 the cursor therefore ends on (bottom, right - 1).
void Services::scr_box(int top, int left, int bottom, int right, Attr attr) {
    scr_putc(top, left, kTopLeft, attr);
    scr_putc(top, right, kTopRight, attr);
    scr_putc(bottom, left, kBottomLeft, attr);
    scr_putc(bottom, right, kBottomRight, attr);
    for (int r = top + 1; r < bottom; ++r) {
        scr_putc(r, left, kVertical, attr);
        scr_putc(r, right, kVertical, attr);
    }
    for (int c = left + 1; c < right; ++c) {
        scr_putc(top, c, kHorizontal, attr);
        scr_putc(bottom, c, kHorizontal, attr);
    }
}

void Services::scr_explode_box(int top, int left, int bottom, int right, Attr attr) {
    // The differences go through int8_t, so values above 127 wrap into negative numbers.
    int height = static_cast<std::int8_t>(bottom - top);
    int width = static_cast<std::int8_t>(right - left);
    // Boxes below 3x3 are outside the growing algorithm; they are drawn in one step.
    const int g = std::max(std::min(height >> 1, width >> 1) - 1, 0);
    // With exploding windows on, the box shrinks by g on each side and grows back one cell per
    // step. For example, 2,10,12,50 gives g = 4, starts at 6,14,8,46 and reaches full size in five
    // steps. Otherwise one step draws the box at full size.
    int steps = 1;
    if (setting_word(setting::ExplodingWindows) != 0) {
        top += g;
        left += g;
        bottom -= g;
        right -= g;
        width -= 2 * g;
        height -= 2 * g;
        steps = g + 1;
    }
    for (int step = 0; step < steps; ++step) {
        if (step > 0) {
            width += 2;
            height += 2;
            ++bottom;
            ++right;
            --top;
            --left;
            flush(); // let the display show the growth; the model has no notion of time
        }
        // Each step blanks the inside and draws top and bottom edges width - 1 long from left + 1.
        // It then draws the sides and finally the corners, which overwrite the ends of the edges.
        video_.scroll_up(0, top, left, bottom, right, attr);
        video_.set_cursor(top, left + 1);
        video_.write_char(kHorizontal, width - 1);
        video_.set_cursor(bottom, left + 1);
        video_.write_char(kHorizontal, width - 1);
        for (int side : {left, right})
            for (int r = top + 1; r < bottom; ++r) {
                video_.set_cursor(r, side);
                video_.teletype(kVertical);
            }
        const std::array<std::array<int, 3>, 4> corners{{{bottom, right, kBottomRight},
                                                         {bottom, left, kBottomLeft},
                                                         {top, left, kTopLeft},
                                                         {top, right, kTopRight}}};
        for (const auto& [r, c, ch] : corners) {
            video_.set_cursor(r, c);
            video_.write_char(static_cast<std::uint8_t>(ch), 1);
        }
    }
}

void Services::scr_cursor_on() {
    scr_cursor_shown = 1;
    video_.set_cursor_shape(static_cast<std::uint8_t>(scr_cursor_top),
                            static_cast<std::uint8_t>(scr_cursor_bottom));
}

void Services::scr_cursor_off() {
    scr_cursor_shown = 0;
    // Only the value sent carries 20h; scr_cursor_top keeps its value, so a later scr_cursor_on
    // restores the same shape.
    video_.set_cursor_shape(static_cast<std::uint8_t>(scr_cursor_top | 0x20),
                            static_cast<std::uint8_t>(scr_cursor_bottom));
}

void Services::scr_goto(int row, int col) {
    video_.set_cursor(row, col);
}

Pos Services::scr_get_cursor() const {
    return video_.cursor();
}

void Services::scr_push_cursor() {
    // Pushes beyond the six slots are ignored without notice.
    if (cursor_depth_ < static_cast<int>(cursor_stack_.size()))
        cursor_stack_[cursor_depth_++] = scr_get_cursor();
}

void Services::scr_pop_cursor() {
    if (cursor_depth_ > 0)
        --cursor_depth_;
    const Pos p = cursor_stack_[cursor_depth_];
    scr_goto(pos_row(p), pos_col(p));
}

void Services::flush() {
    backend_.present(video_);
}

} // namespace vintrel::screen
