// Modem result messages are stored with raw control bytes but edited in caret form
// (^M for 0Dh, the bracketed forms for 1Eh and 7Fh). Both directions stay inside their
// 16-byte buffers and never read past a terminating zero.
#pragma once

#include <cstdint>
#include <span>

namespace vintrel {

// Stored slot (up to its zero or its end) to caret text: at most 15 characters and a zero.
// A control byte whose caret form no longer fits ends the text there.
void stored_to_caret(std::span<const std::uint8_t> stored, std::span<char> caret);

// Caret text (up to its zero or its end) to stored bytes, zero-terminated, into the slot.
// Only the converted bytes and one zero are written; the slot's tail keeps its bytes.
void caret_to_stored(std::span<const char> caret, std::span<std::uint8_t> stored);

} // namespace vintrel
