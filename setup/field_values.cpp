/*
 * Maps a field's value location onto the parameter block. Numbers go through the word,
 * byte-variable or plain-byte accessor chosen by the location's store. Texts go through a slot of
 * width + 1 bytes, taken from a caret buffer or from the block itself. Text reads stop at the
 * first zero or after width bytes, and writes always put a zero inside the slot. Text and caret
 * locations read as 0 and ignore number writes.
 */
#include "field_values.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace vintrel {

namespace {

std::span<std::uint8_t> text_slot(ParamBlock& block, ValueLoc loc, int width) {
    const auto size = static_cast<std::size_t>(width) + 1;
    if (loc.store == Store::Caret) {
        auto& buf = block.caret.at(loc.where);
        // A caret buffer may be shorter than width + 1, so the span is clipped to the buffer and a
        // wider field uses only what fits.
        return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(buf.data()),
                                       std::min(size, buf.size()));
    }
    return block.slot(loc.where, size);
}

} // namespace

std::int16_t read_number(ParamBlock& block, ValueLoc loc) {
    switch (loc.store) {
    case Store::Word:
        return block.word(loc.where);
    case Store::ByteVar:
        return *block.byte_var(loc.where);
    case Store::Byte:
        return block.bytes.at(loc.where);
    case Store::Text:
    case Store::Caret:
        break;
    }
    return 0;
}

void write_number(ParamBlock& block, ValueLoc loc, std::int16_t value) {
    switch (loc.store) {
    case Store::Word:
        block.set_word(loc.where, value);
        break;
    case Store::ByteVar:
        *block.byte_var(loc.where) = value;
        break;
    case Store::Byte:
        // Only the low byte is kept: writing 300 stores 44.
        block.bytes.at(loc.where) = static_cast<std::uint8_t>(value & 0xFF);
        break;
    case Store::Text:
    case Store::Caret:
        break;
    }
}

std::string read_text(ParamBlock& block, ValueLoc loc, int width) {
    const auto slot = text_slot(block, loc, width);
    const auto limit = std::min(slot.size(), static_cast<std::size_t>(width));
    const auto* begin = slot.data();
    const auto* end = std::find(begin, begin + limit, 0);
    return std::string(begin, end);
}

void write_text(ParamBlock& block, ValueLoc loc, int width, const std::string& value) {
    auto slot = text_slot(block, loc, width);
    // The copy leaves room for the terminator. With width 8 and a 12-character value, 8 bytes are
    // copied and slot[8] gets the zero.
    const auto n = std::min({value.size(), slot.size() - 1, static_cast<std::size_t>(width)});
    std::memcpy(slot.data(), value.data(), n);
    slot[n] = 0;
}

// A negative stored value, or one at or past count, shows the first choice: -1 or 5 with count 3
// both give 0.
std::size_t shown_choice(std::int16_t stored, std::size_t count) {
    return stored >= 0 && static_cast<std::size_t>(stored) < count
               ? static_cast<std::size_t>(stored)
               : 0;
}

} // namespace vintrel
