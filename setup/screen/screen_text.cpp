/*
 * Turns the video memory model into strings. cells_text maps each cell's character from code page
 * 437 to UTF-8, and row_text and screen_text build a row and the whole screen from it.
 * screen_attributes writes each attribute as two hex digits, and screen_text_and_attributes joins
 * the two.
 */
#include "screen_text.h"

#include "cp437.h"

#include <cstdio>

namespace vintrel::screen {

std::string cells_text(const VideoMemory& video, int row, int col, int count) {
    std::string text;
    // Stops at column kCols, so a count reaching past the right edge is cut there.
    for (int c = col; c < col + count && c < kCols; ++c)
        text += cp437_utf8(video.char_at(row, c));
    return text;
}

std::string row_text(const VideoMemory& video, int row) {
    return cells_text(video, row, 0, kCols);
}

std::string screen_text(const VideoMemory& video) {
    std::string text;
    for (int r = 0; r < kRows; ++r)
        text += row_text(video, r) + "\n";
    return text;
}

std::string screen_attributes(const VideoMemory& video) {
    std::string text;
    char hex[3];
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            std::snprintf(hex, sizeof hex, "%02X", video.attr_at(r, c));
            text += hex;
        }
        text += "\n";
    }
    return text;
}

std::string screen_text_and_attributes(const VideoMemory& video) {
    return screen_text(video) + "--- attributes\n" + screen_attributes(video);
}

} // namespace vintrel::screen
