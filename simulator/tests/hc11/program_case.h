// Table-driven instruction tests: a few lines of 68HC11 source per case, assembled with
// okra at $C000, run until the program branches to itself, then registers, flags and
// memory compared with what the chip would leave.
#pragma once

#include "test_machine.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hc11::test {

struct Expect {
    std::optional<std::uint8_t> a{}, b{};
    std::optional<std::uint16_t> x{}, y{}, sp{};
    std::string flags{}; // see compare_flags
    std::vector<std::pair<std::uint16_t, std::uint8_t>> memory{};
};

struct ProgramCase {
    const char* name;
    // One statement per line; "label:" starts a line with a label. The harness ends the
    // code with "done: bra done" and puts DATA (own org lines allowed) after it.
    const char* code;
    Expect expect{};
    const char* data = "";
};

inline void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

// Registers at the start: PC $C000, SP $01FF, CCR S X I, everything else 0.
std::string program_source(const ProgramCase& c);
// Assembles and runs the case; returns the differences from its expectation (empty when
// it matches).
std::string run_case(const ProgramCase& c);

// Each family instantiates this with its table and case_name.
class ProgramTest : public ::testing::TestWithParam<ProgramCase> {};
std::string case_name(const ::testing::TestParamInfo<ProgramCase>& info);

} // namespace hc11::test
