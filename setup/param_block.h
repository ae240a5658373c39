// The terminal program's parameter block: stored form (the 1190 bytes as filed) and the
// editing form the setup screens work on.
#pragma once

#include "param_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace vintrel {

using BlockBytes = std::array<std::uint8_t, kBlockSize>;

struct ParamBlock {
    BlockBytes bytes{};
    // Editing form only: the five single-byte items widened, the result messages in caret form.
    std::array<std::int16_t, kByteItems.size()> byte_vars{};
    std::array<std::array<char, kResultSlot>, kResultCount> caret{};

    std::int16_t word(std::size_t offset) const;
    void set_word(std::size_t offset, std::int16_t value);
    // The slot of a text of `size` bytes; the text may lack its terminator.
    std::span<std::uint8_t> slot(std::size_t offset, std::size_t size);
    std::span<const std::uint8_t> slot(std::size_t offset, std::size_t size) const;
    // The editing variable of a single-byte item, by the item's block offset (or null).
    std::int16_t* byte_var(std::size_t offset);
};

void unpack(ParamBlock& block);
void pack(ParamBlock& block);
// A directory that is not empty, at most 63 characters and without a trailing backslash
// gets one; a 64-character (or unterminated) text stays as it is.
void apply_trailing_backslash(ParamBlock& block);

} // namespace vintrel
