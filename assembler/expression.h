// Expressions: terms in every radix form, combined strictly left to right.
#pragma once

#include "operand.h"
#include "reporter.h"
#include "symbol_table.h"

#include <cstdint>

namespace okra {

struct Evaluation {
    std::uint16_t value = 0;
    bool force_direct = false;   // began with '<'
    bool force_extended = false; // began with '>', or a forward reference
};

// Always yields a value; errors are reported and the evaluation goes on. Leaves the scan
// position on the first character not used.
Evaluation evaluate(Operand& operand, std::uint16_t line_address, SymbolTable& symbols,
                    Reporter& report);

// The operators on 16-bit two's-complement values, defined for every operand pair.
std::uint16_t apply_operator(char op, std::uint16_t left, std::uint16_t right, Reporter& report);

} // namespace okra
