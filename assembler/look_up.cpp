#include "mnemonic_entry.h"

#include <algorithm>

namespace okra {

namespace {
const MnemonicEntry* search(std::span<const MnemonicEntry> table, std::string_view name) {
    auto found = std::lower_bound(
        table.begin(), table.end(), name,
        [](const MnemonicEntry& row, std::string_view key) { return row.name < key; });
    if (found == table.end() || found->name != name)
        return nullptr;
    return &*found;
}
} // namespace

const MnemonicEntry* look_up(std::string_view name) {
    if (const MnemonicEntry* row = search(mnemonic_table(), name))
        return row;
    return search(pseudo_table(), name);
}

} // namespace okra
