// The 80x25 text screen as the PC's video memory and BIOS video services present it: 4000 bytes,
// cell (row, column) at byte offset row x 160 + column x 2, character (code page 437) then
// attribute. Direct writes go through write()/poke(); the BIOS functions the services use are
// the methods named after them. Backends draw from this model; nothing here touches a terminal.
#pragma once

#include "attributes.h"

#include <array>
#include <cstdint>
#include <span>

namespace vintrel::screen {

// Row x 256 + column.
using Pos = std::uint16_t;
constexpr Pos pos(int row, int col) {
    return static_cast<Pos>((row & 0xFF) << 8 | (col & 0xFF));
}
constexpr int pos_row(Pos p) {
    return p >> 8;
}
constexpr int pos_col(Pos p) {
    return p & 0xFF;
}

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kScreenBytes = kRows * kCols * 2; // 4000

constexpr int cell_offset(int row, int col) {
    return row * kCols * 2 + col * 2;
}

// Video modes the model knows: 3 colour text, 7 monochrome text.
inline constexpr std::uint8_t kModeColour = 3;
inline constexpr std::uint8_t kModeMono = 7;

class VideoMemory {
  public:
    // ega_info: the BIOS data byte 0040:0087h (0 on CGA-class adapters, where the border
    // colour can be set).
    explicit VideoMemory(std::uint8_t mode = kModeColour, std::uint8_t ega_info = 0);

    // Direct access. Writes past the 4000th byte are dropped (the real buffer goes on, unseen).
    std::span<const std::uint8_t, kScreenBytes> bytes() const { return cells_; }
    void write(int offset, std::span<const std::uint8_t> data);
    void poke(int offset, std::uint8_t value);
    std::uint8_t peek(int offset) const;
    std::uint8_t char_at(int row, int col) const { return cells_[cell_offset(row, col)]; }
    Attr attr_at(int row, int col) const { return cells_[cell_offset(row, col) + 1]; }

    // BIOS video functions (page 0 only).
    void set_cursor_shape(std::uint8_t start, std::uint8_t end); // 01h; bit 5 of start hides
    void set_cursor(int row, int col);                           // 02h
    Pos cursor() const { return cursor_; }                       // 03h
    std::uint8_t cursor_start() const { return cursor_start_; }
    std::uint8_t cursor_end() const { return cursor_end_; }
    bool cursor_hidden() const { return (cursor_start_ & 0x20) != 0; }
    // 06h: count 0 clears the rectangle, count n scrolls it up n rows; blanks take attr.
    void scroll_up(int count, int top, int left, int bottom, int right, Attr attr);
    // 08h: character (low byte) and attribute (high byte) at the cursor.
    std::uint16_t read_char_attr() const;
    void write_char_attr(std::uint8_t ch, Attr attr, int count); // 09h, cursor does not move
    void write_char(std::uint8_t ch, int count);                 // 0Ah, attributes stay
    void set_border(std::uint8_t colour);                        // 0Bh subfunction 0
    std::uint8_t border() const { return border_; }
    void teletype(std::uint8_t ch); // 0Eh: write and advance, wrap, scroll at the bottom
    std::uint8_t mode() const { return mode_; } // 0Fh
    std::uint8_t ega_info() const { return ega_info_; }

  private:
    std::array<std::uint8_t, kScreenBytes> cells_{};
    Pos cursor_ = 0;
    std::uint8_t cursor_start_ = 6;
    std::uint8_t cursor_end_ = 7;
    std::uint8_t mode_;
    std::uint8_t ega_info_;
    std::uint8_t border_ = 0;
};

} // namespace vintrel::screen
