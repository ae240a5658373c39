// Code page 437 glyphs as UTF-8, for the screen texts and for bytes the board sends.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvelin {

// The glyph the PC screen shows for `byte` (control codes included), as UTF-8.
std::string_view Cp437Glyph(std::uint8_t byte);

} // namespace morvelin
