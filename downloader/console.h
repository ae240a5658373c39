// The text console the stages write to: teletype output plus the one cursor move the screens
// need (back to the progress field), and the key test for Esc.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvelin {

class Console {
  public:
    virtual ~Console() = default;

    // Code page 437 text at the cursor; '\n' ends the line, '\a' rings the bell.
    virtual void Write(std::string_view cp437) = 0;
    // UTF-8 text as typed by the user (file names); control codes show as their glyphs.
    virtual void WriteUtf8(std::string_view utf8) = 0;
    // One byte from the board, shown as its glyph whatever its value.
    virtual void WriteGlyph(std::uint8_t byte) = 0;

    virtual void SaveField() = 0;  // the progress field := the cursor
    virtual void ToField() = 0;    // the cursor := the progress field
    virtual void ClearToEnd() = 0; // from the cursor to the end of the line

    // A key that is waiting, taken; nothing if none is.
    virtual std::optional<std::uint8_t> ReadKey() = 0;
};

inline void WriteLine(Console& console, std::string_view cp437) {
    console.Write(cp437);
    console.Write("\n");
}

} // namespace morvelin
