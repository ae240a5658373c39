/*
 * Turns a ProgramCase into assembler source, assembles it into a FlatBus, runs it until it
 * branches to itself and reports every expectation that differs. The result is one text line of
 * differences, empty on a match. The parameterized test prints the generated source next to it on
 * failure. Expectations left unset (empty optionals, unnamed flags) are not checked.
 */
#include "program_case.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace hc11::test {

namespace {

// Blank lines are dropped and leading whitespace is stripped. A line whose first colon comes
// before its first space is a label and stays in column 1; any other line gets eight spaces. So
// "loop: deca" stays put, while "ldaa #1" is indented.
std::string indent(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        line = line.substr(first);
        const auto colon = line.find(':');
        const auto blank = line.find(' ');
        if (colon != std::string::npos && (blank == std::string::npos || colon < blank))
            out += line + "\n"; // a label starts in column 1
        else
            out += "        " + line + "\n";
    }
    return out;
}

// The digit count is the field width: hex(0x5A, 2) is "$5A" and hex(0xC000, 4) is "$C000". Eight
// chars fit "$FFFF" with its terminator.
std::string hex(unsigned v, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "$%0*X", digits, v);
    return text;
}

template <typename T>
void check(std::string& diff, const char* what, const std::optional<T>& want, unsigned got,
           int digits) {
    // An unset expectation is skipped; a mismatch appends, for example, "A=$12 (want $34) ".
    if (want && *want != got)
        diff += std::string(what) + "=" + hex(got, digits) + " (want " + hex(*want, digits) + ") ";
}

} // namespace

std::string program_source(const ProgramCase& c) {
    // The code falls into "done: bra done", the self-branch run_to_loop stops on. Data goes after
    // it, so execution never reaches its bytes.
    return "        org $C000\n" + indent(c.code) + "done:   bra done\n" + indent(c.data);
}

std::string run_case(const ProgramCase& c) {
    FlatBus bus;
    bus.direct_code = true; // the fetch fast path; the other tests fetch through read()
    assemble(program_source(c), bus);
    Cpu cpu(bus);
    Registers& r = cpu.regs();
    r.pc = 0xC000;
    r.sp = 0x01FF;
    r.ccr = kS | kX | kI;
    run_to_loop(cpu);

    std::string diff;
    const Expect& e = c.expect;
    check(diff, "A", e.a, r.a, 2);
    check(diff, "B", e.b, r.b, 2);
    check(diff, "X", e.x, r.x, 4);
    check(diff, "Y", e.y, r.y, 4);
    check(diff, "SP", e.sp, r.sp, 4);
    diff += compare_flags(r.ccr, e.flags);
    for (auto [address, value] : e.memory)
        if (bus.ram[address] != value)
            diff += "[" + hex(address, 4) + "]=" + hex(bus.ram[address], 2) + " (want " +
                    hex(value, 2) + ") ";
    return diff;
}

std::string case_name(const ::testing::TestParamInfo<ProgramCase>& info) {
    std::string name = info.param.name;
    // Test parameter names may hold only letters, digits and underscores, so every other char
    // becomes '_': "LDAA #imm" becomes "LDAA__imm".
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

TEST_P(ProgramTest, LeavesTheRegistersFlagsAndMemoryAsTheChip) {
    const ProgramCase& c = GetParam();
    EXPECT_EQ(run_case(c), "") << program_source(c);
}

} // namespace hc11::test
