// Labels for the whole run, the forward references of pass 1 replayed in pass 2, and the
// symbol table and cross-reference prints.
#pragma once

#include "output_buffer.h"
#include "reporter.h"
#include "run_state.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace okra {

struct SymbolNode {
    std::string name;
    std::uint16_t value;
    // The defining line, then every use in pass 2.
    std::vector<std::uint32_t> references;
};

// Where pass 1 met a symbol that was not yet defined.
struct ForwardRecord {
    std::uint16_t file_index;
    std::uint32_t line_number;
    bool operator==(const ForwardRecord&) const = default;
};

class SymbolTable {
  public:
    SymbolTable(const RunState& state, Reporter& report) : state_(state), report_(report) {}

    void define(std::string_view name, std::uint16_t value);
    // The symbol's value (0 when undefined), with the pass's bookkeeping. May set
    // `force_extended` unless `force_direct` is set.
    std::uint16_t reference(std::string_view name, bool force_direct, bool& force_extended);
    void start_replay();

    void print_symbols(OutputBuffer& out) const;
    void print_cross_reference(OutputBuffer& out) const;

    const SymbolNode* find(std::string_view name) const;

  private:
    SymbolNode* search(std::string_view name);
    // The nodes in ascending byte order of their names.
    std::vector<const SymbolNode*> in_order() const;
    void take_forward_record(bool force_direct, bool& force_extended);

    const RunState& state_;
    Reporter& report_;
    // A hash index cannot degenerate when labels arrive sorted; the order is made when printing.
    std::deque<SymbolNode> nodes_;
    std::unordered_map<std::string_view, SymbolNode*> index_;
    std::vector<ForwardRecord> forward_;
    std::size_t replay_ = 0;
};

} // namespace okra
