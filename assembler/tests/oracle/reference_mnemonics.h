// The mnemonic table as the chip's published instruction set gives it, kept apart from the
// assembler's own table so that the oracle test cross-checks rather than restates it.
#pragma once

#include <span>
#include <string_view>

namespace oracle {

enum class Family {
    inherent,
    inherent_y,
    relative,
    general,        // 8-bit immediate, direct, extended, indexed
    no_immediate,   // as general without immediate
    word_immediate, // as general with a 16-bit immediate
    memory,         // extended and indexed only
    bit_branch,
    bit_modify,
    d_compare,
    x_word,
    x_store,
    y_word,
    y_store,
};

struct ReferenceMnemonic {
    std::string_view name; // as the assembler under test spells it
    Family family;
    std::string_view gnu_name; // the same instruction in the peer's spelling
};

std::span<const ReferenceMnemonic> reference_mnemonics();

} // namespace oracle
