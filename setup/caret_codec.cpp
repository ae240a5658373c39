/*
 * Converts modem result messages between their stored bytes and the caret text the user edits.
 * caret_of gives one byte's form: 1Eh and 7Fh have bracketed forms, every other control byte is a
 * caret plus the byte plus 40h, and any other byte stands for itself. stored_to_caret appends
 * whole forms until the zero, the end of the slot or the room before the terminator.
 * caret_to_stored reads the forms back until the text's zero or the slot's last byte, and it
 * zero-terminates its output whenever the slot is not empty.
 */
#include "caret_codec.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vintrel {

namespace {

constexpr char kOpen = static_cast<char>(0xAF);  // »
constexpr char kClose = static_cast<char>(0xAE); // «

// The caret form of one stored byte, written into `out`; returns its length.
std::size_t caret_of(std::uint8_t b, std::array<char, 5>& out) {
    if (b == 0x1E) {
        out = {kOpen, '^', '^', kClose, 0};
        return 4;
    }
    if (b == 0x7F) {
        out = {kOpen, 'D', 'E', 'L', kClose};
        return 5;
    }
    if (b < 0x20) {
        out[0] = '^';
        // For example, 0Dh becomes "^M", because 0Dh+40h is 4Dh.
        out[1] = static_cast<char>(b + 0x40);
        return 2;
    }
    out[0] = static_cast<char>(b);
    return 1;
}

} // namespace

void stored_to_caret(std::span<const std::uint8_t> stored, std::span<char> caret) {
    if (caret.empty()) {
        return;
    }
    // One character is kept for the terminating zero, so a 16-character buffer holds at most 15
    // characters of text.
    const std::size_t room = caret.size() - 1;
    std::size_t n = 0;
    for (std::uint8_t b : stored) {
        if (b == 0) {
            break;
        }
        std::array<char, 5> form{};
        const std::size_t len = caret_of(b, form);
        // A form is never split. With 14 characters used, a two-character "^M" would need 16,
        // which is more than the room of 15, so the text ends there.
        if (n + len > room) {
            break;
        }
        std::copy_n(form.begin(), len, caret.begin() + static_cast<std::ptrdiff_t>(n));
        n += len;
    }
    caret[n] = 0;
}

void caret_to_stored(std::span<const char> caret, std::span<std::uint8_t> stored) {
    if (stored.empty()) {
        return;
    }
    const std::size_t end =
        static_cast<std::size_t>(std::find(caret.begin(), caret.end(), 0) - caret.begin());
    // Past the zero, at returns 0, so looking ahead never reads beyond the text.
    auto at = [&](std::size_t i) -> char { return i < end ? caret[i] : 0; };
    const std::size_t room = stored.size() - 1;
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < end && n < room) {
        const char c = caret[i];
        std::uint8_t out = static_cast<std::uint8_t>(c);
        // A doubled caret is stored as two caret bytes, the second only while a slot byte is still
        // free before the terminator.
        if (c == '^' && at(i + 1) == '^') {
            stored[n++] = '^';
            if (n < room) {
                stored[n++] = '^';
            }
            i += 2;
            continue;
        }
        if (c == '^' && i + 1 < end) {
            const char next = at(i + 1);
            // A lower-case letter counts as its upper-case form: "^m" gives 6Dh-60h and "^M" gives
            // 4Dh-40h, both 0Dh.
            out = (next >= 'a' && next <= 'z') ? static_cast<std::uint8_t>(next - 0x60)
                                               : static_cast<std::uint8_t>(next - 0x40);
            i += 2;
        } else if (c == kOpen) {
            // The bracketed forms are five (»DEL«) or four (»^^«) characters; a cut-off
            // tail is consumed only up to the zero.
            const bool del = at(i + 1) == 'D';
            // Only the character after the opening bracket decides: 'D' means 7Fh, and anything
            // else means 1Eh.
            out = del ? 0x7F : 0x1E;
            i = std::min(end, i + (del ? 5 : 4));
        } else {
            ++i; // a lone caret at the end stays a caret
        }
        stored[n++] = out;
    }
    stored[n] = 0;
}

} // namespace vintrel
