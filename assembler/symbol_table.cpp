/*
 * Keeps every label in creation order as a node, with a parallel value array. Labels are found
 * through an open-addressing hash index of 16-byte slots, a one-byte tag per slot and a 4096-entry
 * cache of recent hits. Pass 1 creates nodes and records where an undefined symbol was met. Pass
 * 2, after start_replay, walks the nodes in the same order to check values for phasing errors, and
 * replays those records so each forward reference keeps the form pass 1 gave it. Names live in 64
 * KiB blocks that are never freed during the run, so the nodes' string views stay valid.
 */
#include "symbol_table.h"

#include "char_class.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace okra {

namespace {

constexpr std::size_t name_block_size = 1 << 16;

bool is_symbol_start(char c) {
    return has_class(c, char_class::symbol_start);
}

// Names are short: a plain loop beats a library call.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

// Slot node numbers are one-based so that 0 can mark an empty slot, hence node - 1.
bool SymbolTable::holds(const Slot& slot, NameKey key, std::string_view name) const {
    if (slot.key != key.key || slot.hash != key.hash)
        return false;
    // Seven bytes and the length say it all for a short name; a longer one is compared whole.
    return name.size() <= NameKey::inline_length || same_name(nodes_[slot.node - 1].name, name);
}

// Bits 7 and up of the hash pick the recent entry, the low bits pick the first slot and the top
// byte forms the tag. For hash $12345678 that is recent entry $8AC, slot $278 of 1024, and tag
// $92. Probing moves forward with wrap-around until a zero tag marks an empty slot. The index is
// at most half full, so an empty slot is always reached. A hit refreshes the recent entry.
std::uint32_t SymbolTable::search(std::string_view name, NameKey key) {
    std::uint32_t hash = key.hash;
    Slot& recent = recent_[(hash >> 7) & (recent_size - 1)];
    if (recent.node != 0 && holds(recent, key, name))
        return recent.node - 1;
    // Before the first insert there is no index, and the mask below would underflow.
    if (slots_.empty())
        return none;
    std::size_t mask = slots_.size() - 1;
    std::uint8_t tag = tag_of(hash);
    for (std::size_t i = hash & mask; tags_[i] != 0; i = (i + 1) & mask) {
        if (tags_[i] == tag && holds(slots_[i], key, name)) {
            recent = slots_[i];
            return slots_[i].node - 1;
        }
    }
    return none;
}

// Bump allocation: a name that does not fit in the current block opens a new block of 64 KiB, or
// of the name's own size when it is longer. The old block's unused tail is abandoned.
std::string_view SymbolTable::store_name(std::string_view name) {
    if (name.size() > block_free_) {
        std::size_t size = std::max(name_block_size, name.size());
        name_blocks_.push_back(std::make_unique<char[]>(size));
        block_next_ = name_blocks_.back().get();
        block_free_ = size;
    }
    std::memcpy(block_next_, name.data(), name.size());
    std::string_view stored(block_next_, name.size());
    block_next_ += name.size();
    block_free_ -= name.size();
    return stored;
}

void SymbolTable::insert(std::string_view name, std::uint16_t value, NameKey key) {
    std::uint32_t hash = key.hash;
    // Growth keeps the index at most half full. The first index has 1024 slots and each growth
    // doubles it, so the size stays a power of two and hash & mask picks a slot. Entries move by
    // their stored hash, so no name is hashed again.
    if ((nodes_.size() + 1) * 2 > slots_.size()) {
        std::vector<Slot, LargeAllocator<Slot>> grown(
            std::max<std::size_t>(1024, slots_.size() * 2), Slot{0, 0, 0});
        std::vector<std::uint8_t, LargeAllocator<std::uint8_t>> grown_tags(grown.size(), 0);
        std::size_t mask = grown.size() - 1;
        for (const Slot& slot : slots_) {
            if (slot.node == 0)
                continue;
            std::size_t i = slot.hash & mask;
            while (grown_tags[i] != 0)
                i = (i + 1) & mask;
            grown[i] = slot;
            grown_tags[i] = tag_of(slot.hash);
        }
        slots_.swap(grown);
        tags_.swap(grown_tags);
    }
    nodes_.push_back({store_name(name), state_.line_number});
    // If values_ cannot grow, the node is dropped again so that nodes_ and values_ keep the same
    // length, and the exception passes on to define.
    try {
        values_.push_back(value);
    } catch (...) {
        nodes_.pop_back();
        throw;
    }
    std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (tags_[i] != 0)
        i = (i + 1) & mask;
    // Both copies from a register: reading the new slot back would wait for its cache line.
    Slot slot{key.key, hash, static_cast<std::uint32_t>(nodes_.size())};
    slots_[i] = slot;
    tags_[i] = tag_of(hash);
    // The recent cache also gets the slot, so a label is found quickly right after it is defined.
    recent_[(hash >> 7) & (recent_size - 1)] = slot;
}

void SymbolTable::define(std::string_view name, std::uint16_t value) {
    if (name.empty() || !is_symbol_start(name.front())) {
        report_.error("Illegal Symbol Name");
        return;
    }
    NameKey key = NameKey::of(name);
    // Pass 2 meets definitions in pass-1 creation order, so the next node usually names this
    // label; the search is then skipped and only the value is compared. For example, a label at
    // $0100 in pass 1 that lands at $0102 in pass 2 gives a phasing error.
    if (state_.pass == 2 && pass_2_defines_ < nodes_.size() &&
        same_name(nodes_[pass_2_defines_].name, name)) {
        std::uint32_t index = static_cast<std::uint32_t>(pass_2_defines_++);
        recent_[(key.hash >> 7) & (recent_size - 1)] = {key.key, key.hash, index + 1};
        if (values_[index] != value)
            report_.error("Phasing Error");
        return;
    }
    std::uint32_t found = search(name, key);
    // In pass 1 a found name is a second definition. In pass 2 it is a label met out of creation
    // order, and only its value is checked.
    if (found != none) {
        if (state_.pass == 1)
            report_.error("Symbol Redefined");
        else if (values_[found] != value)
            report_.error("Phasing Error");
        return;
    }
    try {
        insert(name, value, key);
    } catch (const std::bad_alloc&) {
        report_.error("Symbol table full");
    }
}

// In pass 1 an unknown name yields 0, records its file and line, and asks for the extended form
// unless direct was forced. In pass 2 an unknown name is an error.
std::uint16_t SymbolTable::reference(std::string_view name, NameKey key, bool force_direct,
                                     bool& force_extended) {
    std::uint16_t value = 0;
    std::uint32_t found = none;
    // In pass 2 a forward reference most often names the next label to be defined.
    if (state_.pass == 2 && pass_2_defines_ < nodes_.size() &&
        same_name(nodes_[pass_2_defines_].name, name))
        found = static_cast<std::uint32_t>(pass_2_defines_);
    else
        found = search(name, key);
    if (found != none) {
        value = values_[found];
        // Only the cross-reference reads the uses: without it they are not worth the memory.
        if (state_.pass == 2 && state_.options.cross_reference)
            uses_.emplace_back(found, state_.line_number);
    } else if (state_.pass == 1) {
        forward_.push_back({state_.file_index, state_.line_number});
        if (!force_direct)
            force_extended = true;
    } else {
        report_.error("symbol Undefined on pass 2");
    }
    // Every pass-2 reference, found or not, may consume the pass-1 record for its line. The line
    // then keeps the extended form it had in pass 1, even though the symbol is now known.
    if (state_.pass == 2)
        take_forward_record(force_direct, force_extended);
    return value;
}

// Records are matched strictly in the order pass 1 made them: one is taken only when it names the
// current file and line.
void SymbolTable::take_forward_record(bool force_direct, bool& force_extended) {
    if (replay_ >= forward_.size())
        return;
    if (forward_[replay_] != ForwardRecord{state_.file_index, state_.line_number})
        return;
    if (!force_direct)
        force_extended = true;
    ++replay_;
}

void SymbolTable::start_replay() {
    replay_ = 0;
    pass_2_defines_ = 0;
}

// Names are compared as raw bytes with case kept, so upper-case ASCII names sort before lower-case
// ones.
std::vector<std::uint32_t> SymbolTable::in_order() const {
    std::vector<std::uint32_t> order(nodes_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [this](std::uint32_t a, std::uint32_t b) { return nodes_[a].name < nodes_[b].name; });
    return order;
}

void SymbolTable::print_symbols(OutputBuffer& out) const {
    for (std::uint32_t index : in_order()) {
        out.padded(nodes_[index].name, 16);
        out.put(' ');
        out.hex4_lower(values_[index]);
        out.put('\n');
    }
}

void SymbolTable::print_cross_reference(OutputBuffer& out) const {
    constexpr std::size_t first_line_entries = 10;
    constexpr std::size_t line_entries = 11;
    // Group the uses by symbol, keeping their order: the definition, then each use.
    std::vector<std::size_t> start(nodes_.size() + 1, 0);
    // A counting sort. First, start[i + 1] counts node i's uses; the running sum then makes
    // start[i] the first position of node i's lines. For uses of nodes 0, 2, 0 the counts 0,2,0,1
    // become 0,2,2,3, so node 0 owns positions 0 and 1 and node 2 owns position 2, each in use
    // order.
    for (const auto& use : uses_)
        ++start[use.first + 1];
    for (std::size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<std::uint32_t> lines(uses_.size());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (const auto& use : uses_)
        lines[next[use.first]++] = use.second;

    for (std::uint32_t index : in_order()) {
        const SymbolNode& node = nodes_[index];
        out.padded(node.name, 16);
        out.put(' ');
        out.hex4_lower(values_[index]);
        out.put(" *");
        // Entry 0 is the definition line, so the count is one more than the number of uses.
        std::size_t count = 1 + start[index + 1] - start[index];
        for (std::size_t i = 0; i < count; ++i) {
            // Ten entries follow the name and value on the first line. Each later line starts with
            // 22 blanks and holds eleven entries, so breaks come before entries 10, 21, 32 and so
            // on.
            if (i >= first_line_entries && (i - first_line_entries) % line_entries == 0) {
                out.put('\n');
                out.blanks(22);
            }
            out.decimal_zero_padded(i == 0 ? node.defined_at : lines[start[index] + i - 1], 4);
            out.put(' ');
        }
        out.put('\n');
    }
}

} // namespace okra
