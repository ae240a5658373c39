// Labels for the whole run, the forward references of pass 1 replayed in pass 2, and the
// symbol table and cross-reference prints.
#pragma once

#include "large_allocator.h"
#include "name_key.h"
#include "output_buffer.h"
#include "reporter.h"
#include "run_state.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace okra {

struct SymbolNode {
    std::string_view name;    // in the table's name store, case kept
    std::uint32_t defined_at; // first entry of the reference list
};

// Where pass 1 met a symbol that was not yet defined.
struct ForwardRecord {
    std::uint32_t file_index;
    std::uint32_t line_number;
    bool operator==(const ForwardRecord&) const = default;
};

class SymbolTable {
  public:
    SymbolTable(const RunState& state, Reporter& report) : state_(state), report_(report) {}

    void define(std::string_view name, std::uint16_t value);
    // The symbol's value (0 when undefined), with the pass's bookkeeping. May set
    // `force_extended` unless `force_direct` is set.
    std::uint16_t reference(std::string_view name, NameKey key, bool force_direct,
                            bool& force_extended);
    std::uint16_t reference(std::string_view name, bool force_direct, bool& force_extended) {
        return reference(name, NameKey::of(name), force_direct, force_extended);
    }
    // Start of pass 2.
    void start_replay();
    // Forward references met so far in pass 1: a line that adds one is never replayed.
    std::size_t forward_count() const { return forward_.size(); }
    // For a table that only finds out whether lines name symbols: its pass 2 never comes.
    void forget_forward_references() { forward_.clear(); }
    // The labels of replayed pass-2 lines: pass 1 made them the next nodes, at the same values.
    void define_replayed(std::uint32_t count) { pass_2_defines_ += count; }

    void print_symbols(OutputBuffer& out) const;
    void print_cross_reference(OutputBuffer& out) const;

  private:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    // A slot of the hash index: everything a look-up compares, in 16 bytes, so that a name of
    // up to seven characters is found without touching its node or the name store.
    struct Slot {
        std::uint64_t key; // NameKey::key
        std::uint32_t hash;
        std::uint32_t node; // node index + 1; 0 is empty
    };
    // True when the slot holds `name`, whose key is `key`.
    bool holds(const Slot& slot, NameKey key, std::string_view name) const;

    // Index of the node, or `none`.
    std::uint32_t search(std::string_view name, NameKey key);
    void insert(std::string_view name, std::uint16_t value, NameKey key);
    std::string_view store_name(std::string_view name);
    // Node indexes in ascending byte order of the names.
    std::vector<std::uint32_t> in_order() const;
    void take_forward_record(bool force_direct, bool& force_extended);

    const RunState& state_;
    Reporter& report_;
    // An open-addressing hash index cannot degenerate when labels arrive sorted; the print
    // order is made when printing.
    std::vector<SymbolNode, LargeAllocator<SymbolNode>> nodes_;
    // The values by node index, apart from the nodes: 100,000 of them fit in the cache.
    std::vector<std::uint16_t, LargeAllocator<std::uint16_t>> values_;
    std::vector<Slot, LargeAllocator<Slot>> slots_;
    // A byte per slot, 0 when it is empty, else tag_of its hash. Sixteen times smaller than
    // the slots, it stays in the cache: most look-ups that find nothing (a forward reference,
    // a new label) never touch a slot.
    std::vector<std::uint8_t, LargeAllocator<std::uint8_t>> tags_;
    static std::uint8_t tag_of(std::uint32_t hash) {
        return static_cast<std::uint8_t>((hash >> 24) | 0x80);
    }
    // Programs mostly name labels close by: a small cache of recent symbols by hash saves
    // most trips into the large index.
    static constexpr std::size_t recent_size = 4096;
    std::vector<Slot> recent_ = std::vector<Slot>(recent_size, Slot{0, 0, 0});
    // Pass 2 defines the labels in the order pass 1 created them.
    std::size_t pass_2_defines_ = 0;
    std::vector<std::unique_ptr<char[]>> name_blocks_;
    std::size_t block_free_ = 0;
    char* block_next_ = nullptr;
    // Uses in pass 2, in order: (node index, line number).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> uses_;
    std::vector<ForwardRecord, LargeAllocator<ForwardRecord>> forward_;
    std::size_t replay_ = 0;
};

} // namespace okra
