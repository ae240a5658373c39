/*
 * Turns terminal bytes into raw BIOS key codes. feed appends each byte to a buffer, and settle
 * consumes complete prefixes. It tries added sequences first, then CSI, SS3, ESC plus a character,
 * single bytes and UTF-8, and pushes the codes onto a queue that the caller drains with has_key
 * and take_key. An incomplete prefix stays buffered until more bytes arrive or input_paused
 * resolves or drops it. A CSI sequence longer than kLongestSequence sets discarding mode, which
 * swallows bytes through the sequence's final byte.
 */
#include "key_decoder.h"

#include "cp437.h"
#include "key_sequences.h"
#include "key_tables.h"
#include "named_keys.h"

#include <algorithm>
#include <charconv>

namespace vintrel::screen {

namespace {
constexpr char kEsc = 0x1B;
constexpr std::size_t kLongestSequence = 32; // an unterminated sequence longer than this is junk

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
KeyCode with_modifier(const ModifiedKey& k, int modifier) {
    // A missing or plain modifier (0 or 1) means no bits. Alt or meta beats Ctrl, and Ctrl beats
    // Shift: 6 (Shift+Ctrl) gives bits 5, which is Ctrl; 3 gives bits 2, which is Alt.
    const int bits = modifier > 1 ? modifier - 1 : 0;
    if (bits & (2 | 8))
        return k.alt;
    if (bits & 4)
        return k.ctrl;
    if (bits & 1)
        return k.shift;
    return k.plain;
}

std::optional<KeyCode> named_with_modifier(std::string_view name, int modifier) {
    // An empty name is the tables' answer for an unknown key; the caller then emits nothing and
    // drops the sequence.
    if (name.empty())
        return std::nullopt;
    const ModifiedKey* k = modified_key(name);
    return k ? std::optional(with_modifier(*k, modifier)) : std::nullopt;
}

// ESC (1Bh) never reaches here because settle handles it first. Other control bytes become Ctrl
// letters: 03h gives ctrl_key('c'). Bytes 20h-7Eh are plain characters.
std::optional<KeyCode> control_key(std::uint8_t b) {
    switch (b) {
    case 0x0D:
        return bios::Enter;
    case 0x0A:
        return 0x1C0A; // Ctrl-Enter
    case 0x09:
        return bios::Tab;
    case 0x08:
    case 0x7F:
        return bios::Backspace;
    case 0x00:
        return 0x0300; // Ctrl-@
    case 0x1C:
        return 0x2B1C;
    case 0x1D:
        return 0x1B1D;
    case 0x1E:
        return 0x071E;
    case 0x1F:
        return 0x0C1F;
    default:
        if (b < 0x20)
            return ctrl_key(static_cast<char>('a' + b - 1));
        return char_key(static_cast<char>(b));
    }
}

// std::from_chars leaves value at 0 on an empty or non-numeric field, so "1;5" gives {1,5}, ""
// gives {0}, and the result is never empty.
std::vector<int> parameters(std::string_view text) {
    std::vector<int> out;
    while (true) {
        int value = 0;
        const auto end = text.find(';');
        const auto field = text.substr(0, end);
        std::from_chars(field.data(), field.data() + field.size(), value);
        out.push_back(value);
        if (end == std::string_view::npos)
            return out;
        text.remove_prefix(end + 1);
    }
}

// CSI parameters and final byte to a key.
std::optional<KeyCode> csi_key(std::string_view params, char final) {
    const auto p = parameters(params);
    // ESC [ 1 ; 5 A has params "1;5" and final 'A', which gives Up with modifier 5, its Ctrl form;
    // ESC [ A has no second field and gives plain Up.
    const int modifier = p.size() > 1 ? p[1] : 1;
    switch (final) {
    case '~':
        return named_with_modifier(csi_tilde_key(p[0]), modifier);
    case '$': // rxvt: shifted
        // Modifier 2 is the Shift bit after with_modifier subtracts one; 5 below is Ctrl.
        return named_with_modifier(csi_tilde_key(p[0]), 2);
    case '^': // rxvt: with Ctrl
    case '@':
        return named_with_modifier(csi_tilde_key(p[0]), 5);
    case 'Z':
        return bios::ShiftTab;
    case 'E':
        return 0x4C00; // keypad centre
    default:
        return named_with_modifier(csi_letter_key(final), modifier);
    }
}

// Leads C0h, C1h and F5h and above, and continuation bytes, get 0 and are dropped by settle.
std::size_t utf8_length(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}
} // namespace

KeyDecoder::KeyDecoder() = default;

void KeyDecoder::add_sequence(std::string sequence, KeyCode code) {
    // Sequences of one byte are ignored, so a single byte is always decoded by the built-in rules.
    if (sequence.size() > 1)
        extra_.emplace_back(std::move(sequence), code);
}

void KeyDecoder::feed(std::uint8_t byte) {
    // During discarding, parameter bytes 20h-3Fh keep it going, and a final byte 40h-7Eh ends it
    // but is swallowed too; a control or non-ASCII byte ends it and is decoded normally.
    if (discarding_) {
        discarding_ = byte >= 0x20 && byte < 0x40;
        if (discarding_ || (byte >= 0x40 && byte <= 0x7E))
            return;
    }
    buffer_ += static_cast<char>(byte);
    settle();
}

KeyCode KeyDecoder::take_key() {
    // Only valid when has_key() is true; the queue is not checked.
    const KeyCode k = keys_.front();
    keys_.pop_front();
    return k;
}

void KeyDecoder::input_paused() {
    // A buffer of ESC plus one byte can only be ESC [ or ESC O here, because settle decodes every
    // other ESC pair at once.
    if (buffer_.size() == 1 && buffer_[0] == kEsc) {
        emit(bios::Esc);
    } else if (buffer_.size() == 2 && buffer_[0] == kEsc) {
        // ESC [ or ESC O that went no further: Alt with that key.
        if (const auto k = alt_key(buffer_[1]))
            emit(*k);
    }
    // Anything else left is a cut sequence or a partial character: dropped.
    buffer_.clear();
    // Cleared so a cut-off overlong sequence does not swallow the next keys.
    discarding_ = false;
}

bool KeyDecoder::try_extra() {
    // The longest added sequence that the buffer already holds whole wins; a partial match falls
    // through to the built-in rules.
    const std::pair<std::string, KeyCode>* best = nullptr;
    for (const auto& e : extra_)
        if (buffer_.starts_with(e.first) && (!best || e.first.size() > best->first.size()))
            best = &e;
    if (!best)
        return false;
    emit(best->second);
    drop(best->first.size());
    return true;
}

void KeyDecoder::settle() {
    while (!buffer_.empty()) {
        if (try_extra())
            continue;
        const auto b = static_cast<std::uint8_t>(buffer_[0]);
        if (b == kEsc) {
            // A lone ESC waits for another byte or for input_paused.
            if (buffer_.size() < 2)
                return;
            const char b1 = buffer_[1];
            if (b1 == '[') {
                if (buffer_.size() >= 3 && buffer_[2] == '[') { // Linux console F1-F5
                    if (buffer_.size() < 4)
                        return;
                    if (const auto k = named_with_modifier(linux_function_key(buffer_[3]), 1))
                        emit(*k);
                    // All four bytes are dropped even when the letter names no key.
                    drop(4);
                    continue;
                }
                // Parameter and intermediate bytes (20h-3Fh) are skipped. '$' after at least one
                // of them counts as a final byte, so ESC [ 2 $ is Shift-Ins.
                std::size_t i = 2;
                while (i < buffer_.size()) {
                    const auto c = static_cast<std::uint8_t>(buffer_[i]);
                    if (c == '$' && i > 2)
                        break; // rxvt's shifted keys end in '$'
                    if (c < 0x20 || c > 0x7E || c >= 0x40)
                        break;
                    ++i;
                }
                if (i == buffer_.size()) {
                    // With no final byte yet the decoder waits, but past 32 bytes it gives up and
                    // discards up to the final byte.
                    if (buffer_.size() > kLongestSequence) {
                        buffer_.clear();
                        discarding_ = true;
                    }
                    return;
                }
                const auto final = static_cast<std::uint8_t>(buffer_[i]);
                if (final < 0x20 || final > 0x7E) { // broken off: drop what came before
                    // A control or non-ASCII byte cuts the sequence: what came before is dropped,
                    // and that byte stays to be decoded.
                    drop(i);
                    continue;
                }
                if (const auto k = csi_key(std::string_view(buffer_).substr(2, i - 2),
                                           static_cast<char>(final)))
                    emit(*k);
                drop(i + 1);
                continue;
            }
            if (b1 == 'O') {
                if (buffer_.size() < 3)
                    return;
                std::size_t len = 3;
                int modifier = 1;
                // ESC O 5 P takes 5 as the modifier, which gives Ctrl-F1; without a digit the
                // third byte is the key.
                if (buffer_[2] >= '1' && buffer_[2] <= '9') { // ESC O 5 P: modifier first
                    if (buffer_.size() < 4)
                        return;
                    modifier = buffer_[2] - '0';
                    len = 4;
                }
                const char c = buffer_[len - 1];
                if (const auto k = named_with_modifier(ss3_key(c), modifier))
                    emit(*k);
                else if (const auto kp = ss3_keypad_code(c))
                    emit(*kp);
                drop(len);
                continue;
            }
            const auto c1 = static_cast<std::uint8_t>(b1);
            if (c1 == kEsc) {
                emit(bios::Esc);
                // Only the first ESC is consumed; the second starts the next sequence.
                drop(1);
                continue;
            }
            if (c1 >= 0x80) { // Alt with a non-ASCII character: the character alone
                // Only the ESC is dropped, so the following UTF-8 character decodes on its own.
                drop(1);
                continue;
            }
            if (c1 == 0x7F || c1 == 0x08) {
                emit(0x0E00); // Alt-Backspace
            } else if (c1 == 0x0D) {
                emit(0x1C00); // Alt-Enter
            } else if (c1 < 0x20) {
                // ESC with any other control byte is the Esc key, and the control byte is then
                // decoded on its own.
                emit(bios::Esc);
                drop(1);
                continue;
            } else if (const auto k = alt_key(static_cast<char>(c1))) {
                emit(*k);
            }
            // Both bytes are dropped, including when alt_key knows no code for the character.
            drop(2);
            continue;
        }
        if (b < 0x80) {
            if (const auto k = control_key(b))
                emit(*k);
            drop(1);
            continue;
        }
        const std::size_t len = utf8_length(b);
        if (len == 0) {
            drop(1);
            continue;
        }
        if (buffer_.size() < len)
            return;
        // The mask keeps the lead's payload bits: 1Fh for two bytes, 0Fh for three, 07h for four.
        // C3h A9h gives 3 << 6 | 29h = E9h.
        char32_t ch = b & (0xFF >> (len + 1));
        bool valid = true;
        for (std::size_t i = 1; i < len; ++i) {
            const auto c = static_cast<std::uint8_t>(buffer_[i]);
            valid = valid && (c & 0xC0) == 0x80;
            ch = ch << 6 | (c & 0x3F);
        }
        if (!valid) {
            // Only the lead is dropped, so the bytes after it are looked at again.
            drop(1);
            continue;
        }
        if (const auto cp = unicode_to_cp437(ch))
            emit(*cp);
        drop(len);
    }
}

std::vector<KeyCode> decode_keys(std::string_view bytes) {
    KeyDecoder d;
    for (char c : bytes)
        d.feed(static_cast<std::uint8_t>(c));
    // Called so that a trailing lone ESC, or ESC [ or ESC O, still yields a key.
    d.input_paused();
    std::vector<KeyCode> keys;
    while (d.has_key())
        keys.push_back(d.take_key());
    return keys;
}

} // namespace vintrel::screen
