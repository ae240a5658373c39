// The shape of an option page: up to 15 fields, each a letter, a label and a kind-specific
// descriptor pointing at a value of the editing form. The pages themselves are data
// (option_pages.cpp); the form engine runs any of them.
#pragma once

#include <cstdint>
#include <span>
#include <variant>

namespace vintrel {

struct Pos {
    int row;
    int col;
};

// Which of the three setup attributes a list pop-up is framed in.
enum class AttrRole { Normal, Highlight, Reverse };

// Where a value lives in the editing form.
enum class Store {
    Word,    // 16-bit word at a block offset
    Text,    // zero-terminated text in a block slot of width + 1 bytes
    Byte,    // one block byte (character fields)
    ByteVar, // the 16-bit editing variable of a single-byte item, by its block offset
    Caret,   // a result message's caret buffer, by index 0-9
};

struct ValueLoc {
    Store store;
    std::uint16_t where;
};

constexpr ValueLoc word(std::uint16_t offset) {
    return {Store::Word, offset};
}
constexpr ValueLoc text(std::uint16_t offset) {
    return {Store::Text, offset};
}
constexpr ValueLoc byte(std::uint16_t offset) {
    return {Store::Byte, offset};
}
constexpr ValueLoc byte_var(std::uint16_t offset) {
    return {Store::ByteVar, offset};
}
constexpr ValueLoc caret(std::uint16_t index) {
    return {Store::Caret, index};
}

using Choices = std::span<const char* const>;

struct StringField {
    Pos at;
    ValueLoc loc;
    int width;
    const char* format;
};

struct NumberField {
    Pos at;
    ValueLoc loc;
    int width;
    int max;
    int min;
    const char* format;
};

struct ToggleField {
    Pos at;
    ValueLoc loc;
    Choices choices;
};

struct ListField {
    Pos at;
    ValueLoc loc;
    Choices choices;
    int top, left, bottom, right; // the pop-up's frame
    AttrRole frame;
};

struct CharField {
    Pos at;
    ValueLoc loc;
    int high;
    int low;
};

using FieldDescriptor = std::variant<StringField, NumberField, ToggleField, ListField, CharField>;

struct Field {
    Pos letter_at; // the label starts three columns to the right
    char letter;
    const char* label;
    FieldDescriptor desc;
};

struct PageTable {
    const char* title;
    std::span<const Field> fields;
};

} // namespace vintrel
