#include "byte_search.h"
#include "mnemonic_entry.h"
#include "name_key.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace okra {

namespace {

// A name of up to 8 bytes packed into one number, padded with zeros.
constexpr std::size_t packed_length = 8;

// The key of a name of at most eight bytes loaded as `word` (little-endian, zeros past the
// name): 0 (no row) when a NUL inside the name would make it equal to a shorter one. Any
// packing serves, as long as two names get the same key only when they are equal.
std::uint64_t checked_key(std::uint64_t word, std::size_t size) {
    std::uint64_t past_name = size == packed_length ? 0 : ~std::uint64_t{0} << (8 * size);
    std::uint64_t key = word & ~past_name;
    return byte_search::zero_bytes(key | past_name) != 0 ? 0 : key;
}

// The name's key; eight bytes from the start of `name` must be readable.
std::uint64_t pack_padded(std::string_view name) {
    if (name.empty() || name.size() > packed_length)
        return 0;
    std::uint64_t word;
    std::memcpy(&word, name.data(), packed_length);
    return checked_key(byte_search::little_endian(word), name.size());
}

// The same for any name.
std::uint64_t pack(std::string_view name) {
    if (name.empty() || name.size() > packed_length)
        return 0;
    return checked_key(load_short(name.data(), name.size()), name.size());
}

// Both tables in one small open-addressing index: a look-up costs a multiply and a probe or
// two instead of a binary search. Exact matches only, so the result is the searches' result.
class MnemonicIndex {
  public:
    MnemonicIndex() {
        for (auto table : {mnemonic_table(), pseudo_table()})
            for (const MnemonicEntry& row : table)
                insert(pack(row.name), &row);
    }
    const MnemonicEntry* find(std::uint64_t key) const {
        for (std::size_t i = slot_of(key);; i = (i + 1) % slot_count) {
            if (slots_[i].row == nullptr)
                return nullptr;
            if (slots_[i].key == key)
                return slots_[i].row;
        }
    }

  private:
    static constexpr std::size_t slot_count = 1024;
    struct Slot {
        std::uint64_t key = 0;
        const MnemonicEntry* row = nullptr;
    };
    static std::size_t slot_of(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 54);
    }
    void insert(std::uint64_t key, const MnemonicEntry* row) {
        std::size_t i = slot_of(key);
        while (slots_[i].row != nullptr)
            i = (i + 1) % slot_count;
        slots_[i] = {key, row};
    }
    std::array<Slot, slot_count> slots_{};
};

const MnemonicIndex& mnemonic_index() {
    static const MnemonicIndex index;
    return index;
}

} // namespace

const MnemonicEntry* look_up_padded(std::string_view name) {
    std::uint64_t key = pack_padded(name);
    return key == 0 ? nullptr : mnemonic_index().find(key);
}

const MnemonicEntry* look_up(std::string_view name) {
    std::uint64_t key = pack(name);
    return key == 0 ? nullptr : mnemonic_index().find(key);
}

} // namespace okra
