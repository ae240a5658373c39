#include "symbol_table.h"

#include <algorithm>
#include <new>

namespace okra {

namespace {
bool is_symbol_start(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
}
} // namespace

SymbolNode* SymbolTable::search(std::string_view name) {
    auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second;
}

const SymbolNode* SymbolTable::find(std::string_view name) const {
    auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second;
}

void SymbolTable::define(std::string_view name, std::uint16_t value) {
    if (name.empty() || !is_symbol_start(name.front())) {
        report_.error("Illegal Symbol Name");
        return;
    }
    if (SymbolNode* node = search(name)) {
        if (state_.pass == 1)
            report_.error("Symbol Redefined");
        else if (node->value != value)
            report_.error("Phasing Error");
        return;
    }
    try {
        SymbolNode& node = nodes_.emplace_back(SymbolNode{std::string(name), value, {}});
        node.references.push_back(state_.line_number);
        index_.emplace(node.name, &node);
    } catch (const std::bad_alloc&) {
        report_.error("Symbol table full");
    }
}

std::uint16_t SymbolTable::reference(std::string_view name, bool force_direct,
                                     bool& force_extended) {
    std::uint16_t value = 0;
    SymbolNode* node = search(name);
    if (node != nullptr) {
        value = node->value;
        if (state_.pass == 2)
            node->references.push_back(state_.line_number);
    } else if (state_.pass == 1) {
        forward_.push_back({state_.file_index, state_.line_number});
        if (!force_direct)
            force_extended = true;
    } else {
        report_.error("symbol Undefined on pass 2");
    }
    if (state_.pass == 2)
        take_forward_record(force_direct, force_extended);
    return value;
}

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
}

std::vector<const SymbolNode*> SymbolTable::in_order() const {
    std::vector<const SymbolNode*> order;
    order.reserve(nodes_.size());
    for (const SymbolNode& node : nodes_)
        order.push_back(&node);
    std::sort(order.begin(), order.end(), [](const SymbolNode* a, const SymbolNode* b) {
        return std::string_view(a->name) < std::string_view(b->name);
    });
    return order;
}

void SymbolTable::print_symbols(OutputBuffer& out) const {
    for (const SymbolNode* node : in_order()) {
        out.padded(node->name, 16);
        out.put(' ');
        out.hex4_lower(node->value);
        out.put('\n');
    }
}

void SymbolTable::print_cross_reference(OutputBuffer& out) const {
    constexpr std::size_t first_line_entries = 10;
    constexpr std::size_t line_entries = 11;
    for (const SymbolNode* node : in_order()) {
        out.padded(node->name, 16);
        out.put(' ');
        out.hex4_lower(node->value);
        out.put(" *");
        for (std::size_t i = 0; i < node->references.size(); ++i) {
            if (i >= first_line_entries && (i - first_line_entries) % line_entries == 0) {
                out.put('\n');
                out.blanks(22);
            }
            out.decimal_zero_padded(node->references[i], 4);
            out.put(' ');
        }
        out.put('\n');
    }
}

} // namespace okra
