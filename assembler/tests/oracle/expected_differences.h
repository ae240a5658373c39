// Where okra and the GNU assembler disagree on purpose. Every generated case that meets one of
// these is compared against the peer's encoding of an equivalent line, and the test checks
// separately that the peer really does react to the original line as stated here.
#pragma once

#include <span>
#include <string_view>

namespace oracle {

enum class Quirk {
    none,
    immediate_truncated,
    index_offset_truncated,
    memory_immediate,
    forced_direct_truncated,
    bit_operand_truncated,
    forward_reference_extended,
    branch_out_of_range,
    bit_branch_out_of_range,
};

enum class PeerReaction {
    rejects,             // the peer reports an error on the line
    encodes_differently, // the peer assembles the line to other bytes
};

struct ExpectedDifference {
    Quirk quirk;
    std::string_view name;
    PeerReaction peer;
    int okra_status;               // okra's exit status for a source holding only that line
    std::string_view okra_message; // what okra reports on the line; empty when it is silent
    std::string_view okra_does;
};

std::span<const ExpectedDifference> expected_differences();
const ExpectedDifference& expected_difference(Quirk quirk);

} // namespace oracle
