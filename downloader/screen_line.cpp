/*
 * Models one screen line as cells, each a UTF-8 glyph or a zero-width bell, with a cursor counted
 * in columns. A write at the cursor overwrites the cell in that column or appends, a cursor past
 * the end pads with blanks, and ClearToEnd drops every cell from the cursor's column on. Take
 * joins the cells into the final text and resets the line.
 */
#include "screen_line.h"

#include "cp437.h"

namespace morvelin {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t Utf8Columns(std::string_view utf8) {
    std::size_t columns = 0;
    for (unsigned char byte : utf8) {
        columns += IsContinuation(byte) ? 0 : 1;
    }
    return columns;
}

// Bells are skipped when counting, so a bell belongs before the glyph of its column; with cells A,
// bell, B, column 1 is index 2.
std::size_t ScreenLine::IndexOfColumn(std::size_t column) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].bell) {
            continue;
        }
        if (seen == column) {
            return i;
        }
        ++seen;
    }
    // Past the end: blanks up to the column, as on a screen.
    for (; seen < column; ++seen) {
        cells_.push_back({" ", false});
    }
    return cells_.size();
}

void ScreenLine::PutGlyph(std::string_view utf8_glyph) {
    const std::size_t index = IndexOfColumn(cursor_);
    if (index == cells_.size()) {
        cells_.push_back({std::string(utf8_glyph), false});
    } else {
        cells_[index].glyph = utf8_glyph;
    }
    ++cursor_;
}

void ScreenLine::PutBell() {
    const std::size_t index = IndexOfColumn(cursor_);
    // Goes in before the glyph at the cursor's column and leaves the cursor where it is, so the
    // bell keeps its place among the glyphs.
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(index), Cell{"\a", true});
}

void ScreenLine::PutUtf8(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // Control bytes and 7Fh are shown through the code page 437 table, one column each, rather
        // than copied into the line.
        if (byte < 0x20 || byte == 0x7F) {
            PutGlyph(Cp437Glyph(byte));
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // Continuation bytes stay with their lead byte, so one code point fills one cell and one
        // column.
        while (end < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[end]))) {
            ++end;
        }
        PutGlyph(utf8.substr(i, end - i));
        i = end;
    }
}

void ScreenLine::ClearToEnd() {
    const std::size_t index = IndexOfColumn(cursor_);
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index), cells_.end());
}

std::string ScreenLine::Take() {
    std::string text;
    for (const Cell& cell : cells_) {
        text += cell.glyph;
    }
    cells_.clear();
    cursor_ = 0;
    return text;
}

} // namespace morvelin
