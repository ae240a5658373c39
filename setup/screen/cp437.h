// Code page 437 as Unicode, and the plain fallbacks for terminals without Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vintrel::screen {

char32_t cp437_to_unicode(std::uint8_t byte);
// The code page 437 byte that shows this character, if any (printable ASCII maps to itself).
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);
// UTF-8 of one byte's character.
std::string cp437_utf8(std::uint8_t byte);
// For terminals without Unicode: the line-drawing class of a box character as a VT100
// alternate-character-set letter ('q' horizontal, 'x' vertical, 'l' 'k' 'm' 'j' corners,
// 't' 'u' 'v' 'w' tees, 'n' cross, 'a' shade, '0' block), or 0 when it is not one.
char cp437_acs(std::uint8_t byte);
// A printable ASCII stand-in for any byte.
char cp437_ascii(std::uint8_t byte);

} // namespace vintrel::screen
