/*
 * Reads and writes the block's little-endian words and text slots, and converts between the stored
 * form and the editing form. unpack and pack must alternate: each shifts the block check type by
 * one and copies the byte items and result messages in one direction only.
 */
#include "param_block.h"

#include "caret_codec.h"

#include <algorithm>
#include <cstddef>

namespace vintrel {

std::int16_t ParamBlock::word(std::size_t offset) const {
    // Low byte first; at() throws std::out_of_range when offset + 1 passes the end of the block.
    return static_cast<std::int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

void ParamBlock::set_word(std::size_t offset, std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    bytes.at(offset) = static_cast<std::uint8_t>(u & 0xFF);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(u >> 8);
}

std::span<std::uint8_t> ParamBlock::slot(std::size_t offset, std::size_t size) {
    // subspan requires offset + size to stay within kBlockSize.
    return std::span<std::uint8_t>(bytes).subspan(offset, size);
}

std::span<const std::uint8_t> ParamBlock::slot(std::size_t offset, std::size_t size) const {
    return std::span<const std::uint8_t>(bytes).subspan(offset, size);
}

std::int16_t* ParamBlock::byte_var(std::size_t offset) {
    // A linear search over the five offsets; any other offset gives null.
    const auto* it = std::find(kByteItems.begin(), kByteItems.end(), offset);
    if (it == kByteItems.end()) {
        return nullptr;
    }
    return &byte_vars[static_cast<std::size_t>(it - kByteItems.begin())];
}

void unpack(ParamBlock& block) {
    block.set_word(off::kBlockCheckType,
                   static_cast<std::int16_t>(block.word(off::kBlockCheckType) - 1));
    for (std::size_t i = 0; i < kByteItems.size(); ++i) {
        // The int8_t cast sign-extends, so a stored 200 becomes -56, and the mask in pack restores
        // 200.
        block.byte_vars[i] = static_cast<std::int8_t>(block.bytes[kByteItems[i]]);
    }
    for (std::size_t i = 0; i < kResultCount; ++i) {
        stored_to_caret(block.slot(off::kResultMessages + i * kResultSlot, kResultSlot),
                        block.caret[i]);
    }
}

void pack(ParamBlock& block) {
    block.set_word(off::kBlockCheckType,
                   static_cast<std::int16_t>(block.word(off::kBlockCheckType) + 1));
    for (std::size_t i = 0; i < kByteItems.size(); ++i) {
        block.bytes[kByteItems[i]] = static_cast<std::uint8_t>(block.byte_vars[i] & 0xFF);
    }
    for (std::size_t i = 0; i < kResultCount; ++i) {
        caret_to_stored(block.caret[i],
                        block.slot(off::kResultMessages + i * kResultSlot, kResultSlot));
    }
}

void apply_trailing_backslash(ParamBlock& block) {
    for (std::size_t offset : kDirectoryTexts) {
        auto text = block.slot(offset, kDirectorySlot);
        // With no zero in the 65-byte slot the length comes out as 65, which the next test skips.
        const auto len =
            static_cast<std::size_t>(std::find(text.begin(), text.end(), 0) - text.begin());
        // Length 63 is the longest that still fits: the backslash goes at 63 and the terminator at
        // 64, the slot's last byte. For example, C:\DL of length 5 gains a backslash at 5 and a
        // zero at 6.
        if (len == 0 || len > kDirectorySlot - 2 || text[len - 1] == '\\') {
            continue;
        }
        text[len] = '\\';
        text[len + 1] = 0;
    }
}

} // namespace vintrel
