// One assembly run: the shared state and the services every part of a line's work uses.
#pragma once

#include "expression.h"
#include "line_reader.h"
#include "line_replay.h"
#include "mnemonic_entry.h"
#include "object_output.h"
#include "operand.h"
#include "output_buffer.h"
#include "reporter.h"
#include "run_state.h"
#include "symbol_table.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace okra {

// What is kept of the current source line until its listing line is printed.
struct LineState {
    std::string_view text; // from the reader: `LineReader::readable` bytes from its start
    Fields fields;
    std::array<char, 128> mnemonic_storage{};
    // The operand, NUL-terminated for the scan.
    std::array<char, LineReader::max_read + 1> operand_storage{};
    bool address_column = false;
    bool suppress_listing = false;
    // Set when the line's result may differ in pass 2 for a reason no other record shows.
    bool varies = false;
    int cycles = 0;
};

struct Assembler {
    Assembler(OutputBuffer& standard_output, OutputBuffer& object_file)
        : out(standard_output), report(state, standard_output), object(state, object_file),
          symbols(state, report) {}

    Evaluation evaluate() { return okra::evaluate(operand, state.line_address, symbols, report); }

    RunState state;
    OutputBuffer& out;
    Reporter report;
    ObjectOutput object;
    SymbolTable symbols;
    LineState line;
    Operand operand;
    LineReplay replay;
    std::uint16_t page_number = 2; // the page before the first header is page 1
    std::vector<char> read_buffer; // shared by the source files in turn
};

// The work on a line split into `as.line.fields`; `entry` is its mnemonic's row, nullptr when
// the line has no mnemonic or an unknown one.
void process_fields(Assembler& as, bool has_mnemonic, const MnemonicEntry* entry);

// The work on an instruction line and on a pseudo-operation line.
void encode(Assembler& as, const MnemonicEntry& entry);
void process_pseudo_operation(Assembler& as, PseudoKind kind);

// The listing line of the current source line.
void print_listing_line(Assembler& as);

} // namespace okra
