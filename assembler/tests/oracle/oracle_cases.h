// One case per instruction line: the line in okra's syntax and its translation for the peer.
#pragma once

#include "expected_differences.h"

#include <string>
#include <vector>

namespace oracle {

// Symbols every case may use: back and backw are defined before the line, fwd and fwdw after it.
inline constexpr int kBackValue = 0x10;
inline constexpr int kFwdValue = 0x10;
inline constexpr int kWideValue = 0x1234;

struct OracleCase {
    std::string okra;           // the line as okra reads it
    std::string gnu;            // the literal translation; "{L}" stands for the line's own label
    Quirk quirk = Quirk::none;  // set when okra and the peer differ on purpose
    std::string gnu_equivalent; // with a quirk: the peer line that yields okra's bytes

    const std::string& peer_line() const { return quirk == Quirk::none ? gnu : gnu_equivalent; }
};

std::vector<OracleCase> generate_cases();

// The whole okra source of one case: the symbol definitions around the line.
std::string okra_source(const OracleCase& c);

// Every case in one source, one line after the other, with the same definitions around them.
std::string okra_program(const std::vector<OracleCase>& cases);

} // namespace oracle
