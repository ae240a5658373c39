// One row of the instruction or pseudo-operation table, and the lookup over both.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace okra {

// Encoding class; the numbers are the codes the tables are made of.
enum class Class : std::uint8_t {
    inherent = 0,
    general = 1,
    relative = 3,
    no_immediate = 6,
    inherent_y = 13,
    memory = 15,
    word_immediate = 16,
    bit_branch = 17,
    bit_modify = 18,
    d_compare = 19,
    x_word = 20,
    x_store = 21,
    y_word = 22,
    y_store = 23,
    pseudo = 35, // the code of '#'
};

// What a pseudo-operation does; stored in the opcode field of its row.
enum class PseudoKind : std::uint16_t {
    reserve = 0,
    bytes = 1,
    words = 2,
    char_string = 3,
    origin = 4,
    equate = 5,
    zeros = 6,
    fill_bytes = 7,
    option = 8,
    ignored = 9,
    new_page = 10,
};

struct MnemonicEntry {
    std::string_view name;
    Class cls;
    std::uint16_t opcode; // for a pseudo-operation: its PseudoKind
    std::uint8_t cycles;
};

std::span<const MnemonicEntry> mnemonic_table();
std::span<const MnemonicEntry> pseudo_table();

// The row of `name` in the instruction or the pseudo-operation table; nullptr if in neither.
// `name` must already be lower case.
const MnemonicEntry* look_up(std::string_view name);
// The same, for a name with eight bytes readable from its start whatever its length (as the
// mnemonic split_fields leaves in its storage): no copy first.
const MnemonicEntry* look_up_padded(std::string_view name);

namespace detail {
template <std::size_t N> constexpr bool sorted_by_name(const MnemonicEntry (&rows)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (!(rows[i - 1].name < rows[i].name))
            return false;
    return true;
}
} // namespace detail

} // namespace okra
