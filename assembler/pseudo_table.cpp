// The pseudo-operations: class '#' rows whose opcode field holds the kind.
#include "mnemonic_entry.h"

namespace okra {

namespace {

// Lists the directive mnemonics as pseudo-class MnemonicEntry rows, with each PseudoKind carried
// in the opcode field; several names share a kind, such as fcb and db. pseudo_table returns the
// array as a span.
constexpr MnemonicEntry row(std::string_view name, PseudoKind kind) {
    return {name, Class::pseudo, static_cast<std::uint16_t>(kind), 0};
}

constexpr MnemonicEntry rows[] = {
    row("bsz", PseudoKind::zeros),    row("db", PseudoKind::bytes),
    row("ds", PseudoKind::reserve),   row("dw", PseudoKind::words),
    row("end", PseudoKind::ignored),  row("equ", PseudoKind::equate),
    row("fcb", PseudoKind::bytes),    row("fcc", PseudoKind::char_string),
    row("fdb", PseudoKind::words),    row("fill", PseudoKind::fill_bytes),
    row("nam", PseudoKind::ignored),  row("name", PseudoKind::ignored),
    row("opt", PseudoKind::option),   row("org", PseudoKind::origin),
    row("pag", PseudoKind::new_page), row("page", PseudoKind::new_page),
    row("rmb", PseudoKind::reserve),  row("spc", PseudoKind::ignored),
    row("ttl", PseudoKind::ignored),  row("zmb", PseudoKind::zeros),
};

// Both checks run at compile time: a row added out of alphabetical order, or without updating the
// count, breaks the build instead of hiding a mnemonic from the search.
static_assert(std::size(rows) == 20);
static_assert(detail::sorted_by_name(rows), "lookup is a binary search");

} // namespace

std::span<const MnemonicEntry> pseudo_table() {
    return rows;
}

} // namespace okra
