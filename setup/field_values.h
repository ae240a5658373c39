// Reading and writing a field's value in the editing form, whatever its location. Texts are
// read only up to their slot's end, so a slot without terminator is safe.
#pragma once

#include "page_table.h"
#include "param_block.h"

#include <cstdint>
#include <string>

namespace vintrel {

// Words, byte variables and single bytes (the latter zero-extended).
std::int16_t read_number(ParamBlock& block, ValueLoc loc);
void write_number(ParamBlock& block, ValueLoc loc, std::int16_t value);

// Texts of at most `width` characters in a slot of width + 1 bytes (caret buffers: 15 in 16).
std::string read_text(ParamBlock& block, ValueLoc loc, int width);
void write_text(ParamBlock& block, ValueLoc loc, int width, const std::string& value);

// The index shown for a choice: the stored one, or the first when it is outside the list.
std::size_t shown_choice(std::int16_t stored, std::size_t count);

} // namespace vintrel
