// Splitting a source line into label, mnemonic and operand.
#pragma once

#include <array>
#include <string_view>

namespace okra {

struct Fields {
    std::string_view label;
    std::string_view mnemonic; // lower-cased (A to Z only)
    std::string_view operand;
};

inline bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
inline bool is_field_end(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// False for a comment or empty line, which has no fields. The mnemonic is lower-cased into
// `storage`; the other fields point into `line`. The 64 bytes from the start of `line` must
// be readable however short it is (as LineReader's lines are).
bool split_fields(std::string_view line, Fields& fields, std::array<char, 128>& storage);

} // namespace okra
