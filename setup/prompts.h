// The prompt line texts (row 23), 78 code page 437 characters each.
#pragma once

#include <string_view>

namespace vintrel::prompt {

// clang-format off
inline constexpr const char* kLetter =
    " Alt-Z: Help \xB3     Press the letter of the option to change:      \xB3 Esc: Exit ";
inline constexpr const char* kString =
    " Alt-Z: Help \xB3             Press \x11\xC4\xD9 when complete                \xB3 Esc: Exit ";
inline constexpr const char* kNumberFormat =  // minimum, maximum
    " Alt-Z: Help \xB3  Enter a number from %5d to %5d and press \x11\xC4\xD9  \xB3 Esc: Exit ";
inline constexpr const char* kCharacter =
    " Alt-Z: Help \xB3      Enter a printable character and press \x11\xC4\xD9     \xB3 Esc: Exit ";
inline constexpr const char* kToggle =
    " Alt-Z: Help \xB3        Press space to toggle, \x11\xC4\xD9 to accept        \xB3 Esc: Exit ";
inline constexpr const char* kList =  // also the menus' prompt
    " Alt-Z: Help \xB3       Press \x18 or \x19 to select, \x11\xC4\xD9 to accept        \xB3 Esc: Exit ";
// clang-format on

static_assert(std::string_view(kLetter).size() == 78);
static_assert(std::string_view(kString).size() == 78);
static_assert(std::string_view(kNumberFormat).size() == 78 - 2 * 2); // two %5d of five each
static_assert(std::string_view(kCharacter).size() == 78);
static_assert(std::string_view(kToggle).size() == 78);
static_assert(std::string_view(kList).size() == 78);

} // namespace vintrel::prompt
