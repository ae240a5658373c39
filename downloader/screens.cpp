/*
 * Draws the start banner and the help screen from the fixed code page 437 texts. Each box row is a
 * side byte, 48 inside columns and a side byte, 50 columns in all, built as a string and ended
 * with WriteLine. The banner closes with the start line naming the port; help adds a tee divider,
 * the contact rows and a menu header framed by bars.
 */
#include "screens.h"

#include "screen_texts.h"

#include <string>

namespace morvelin {
namespace {

void BoxBorder(Console& console, char left, char right) {
    std::string row(1, left);
    row.append(text::kBoxInside, text::kBoxBar);
    row += right;
    WriteLine(console, row);
}

void BoxRow(Console& console, std::string_view inside) {
    std::string row(1, text::kBoxSide);
    row += inside;
    row += text::kBoxSide;
    WriteLine(console, row);
}

} // namespace

void ShowBanner(Console& console, int port) {
    console.Write(text::kLineEnd);
    BoxBorder(console, text::kBoxTopLeft, text::kBoxTopRight);
    BoxRow(console, text::kProgramRow);
    BoxRow(console, text::kNoticeRow);
    BoxRow(console, text::kHardwareRow);
    BoxRow(console, text::kMemoryRow);
    BoxBorder(console, text::kBoxBottomLeft, text::kBoxBottomRight);
    console.Write(text::kStartLine);
    console.Write(std::to_string(port));
    WriteLine(console, text::kStartLineEnd);
}

void ShowHelp(Console& console) {
    console.Write(text::kLineEnd);
    BoxBorder(console, text::kBoxTopLeft, text::kBoxTopRight);
    BoxRow(console, text::kProgramRow);
    BoxBorder(console, text::kBoxTeeRight, text::kBoxTeeLeft);
    BoxRow(console, text::kHardwareRow);
    BoxRow(console, text::kMemoryRow);
    for (std::string_view row : text::kContactRows) {
        BoxRow(console, row);
    }
    BoxBorder(console, text::kBoxBottomLeft, text::kBoxBottomRight);
    console.Write(text::kLineEnd);
    // Six bars on each side of the 38-column title give 50 columns, the full width of a box row
    // with its sides.
    const std::string bars(text::kMenuBars, text::kBoxBar);
    WriteLine(console, bars + std::string(text::kMenuTitle) + bars);
    for (std::string_view line : text::kHelpLines) {
        WriteLine(console, line);
    }
}

} // namespace morvelin
