// The line the cursor is on, as glyph cells, so that a rewrite of the progress field gives the
// text the screen would finally show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvelin {

class ScreenLine {
  public:
    void PutGlyph(std::string_view utf8_glyph); // one column at the cursor, overwriting
    void PutBell();                             // takes no column
    void PutUtf8(std::string_view utf8);        // one column per code point
    void MoveTo(std::size_t column) { cursor_ = column; }
    void ClearToEnd();
    std::size_t cursor() const { return cursor_; }
    bool empty() const { return cells_.empty(); }

    // The finished line as UTF-8 (bells as 07h), leaving an empty line with the cursor at 0.
    std::string Take();

  private:
    struct Cell {
        std::string glyph;
        bool bell = false;
    };
    std::size_t IndexOfColumn(std::size_t column);

    std::vector<Cell> cells_;
    std::size_t cursor_ = 0;
};

// Number of code points in UTF-8 text: the columns it takes.
std::size_t Utf8Columns(std::string_view utf8);

} // namespace morvelin
