// The 80x25 cells as text, for golden files and failure messages.
#pragma once

#include "video_memory.h"

#include <string>

namespace vintrel::screen {

// 25 lines of 80 characters, each ended by "\n"; code page 437 shown as UTF-8.
std::string screen_text(const VideoMemory& video);
// One row (0-24) of screen_text without the newline.
std::string row_text(const VideoMemory& video, int row);
// count cells of a row from a column, as UTF-8.
std::string cells_text(const VideoMemory& video, int row, int col, int count);
// 25 lines of 160 characters: each cell's attribute as two upper-case hexadecimal digits.
std::string screen_attributes(const VideoMemory& video);
// screen_text, a line "--- attributes", then screen_attributes.
std::string screen_text_and_attributes(const VideoMemory& video);

} // namespace vintrel::screen
