// The single-line text editor under every string, number and character field (and the port
// page's base addresses): a field of `width` cells, overtype or insert, Home/End/arrows,
// Backspace/Del, Ctrl-End, Tab, Ins.
#pragma once

#include "run_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace vintrel {

enum class InputClass { Any = 0, Digits = 1, Hex = 2 };

// The accepted text without trailing blanks, or nothing when the user pressed Esc.
// `initial` is copied over the start of the blank field (at most `width` characters).
std::optional<std::string> line_editor(RunState& run, screen::Pos at, Attr attr,
                                       std::string_view initial, int width, InputClass input);

} // namespace vintrel
