/*
 * Maps each byte value to the UTF-8 text of the glyph the PC screen shows for it, in four ranges:
 * control codes, printable ASCII, 0x7F and the high half. Every result views a literal of static
 * storage, so a caller may keep the view.
 */
#include "cp437.h"

#include <array>

namespace morvelin {
namespace {

// Indexed by the byte itself, so byte 0 shows as a space.
constexpr std::array<std::string_view, 32> kControlGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};

constexpr std::array<std::string_view, 128> kHighGlyphs = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",
};

constexpr std::string_view kAscii =
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

} // namespace

std::string_view Cp437Glyph(std::uint8_t byte) {
    if (byte < 0x20) {
        return kControlGlyphs[byte];
    }
    if (byte == 0x7F) {
        return "⌂";
    }
    if (byte >= 0x80) {
        // Offset by 0x80, so 0xFF takes the last entry, the no-break space.
        return kHighGlyphs[byte - 0x80];
    }
    // kAscii starts at the space, so byte 0x41 takes index 0x21, which is 'A'.
    return kAscii.substr(byte - 0x20, 1);
}

} // namespace morvelin
