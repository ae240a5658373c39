/*
 * Holds one row for each of eight known ways this assembler's output departs from a peer's. Each
 * row names the Quirk, the input that triggers it, whether the peer rejects that input or encodes
 * it differently, a number, the message text where there is one, and what this assembler does
 * instead. expected_differences hands out the whole table as a read-only span. expected_difference
 * finds one Quirk's row by linear search and throws std::logic_error when no row has it, so every
 * Quirk that callers ask for needs a row here.
 */
#include "expected_differences.h"

#include <array>
#include <stdexcept>

namespace oracle {
namespace {

// The span exposes the rows in this order. expected_difference returns the first row with a given
// quirk, so a second row with the same quirk would be listed but never found.
constexpr std::array kDifferences = {
    ExpectedDifference{Quirk::immediate_truncated, "8-bit immediate beyond a byte",
                       PeerReaction::rejects, 0, "",
                       "emits the low byte of #$100, #$FFFF, #-32768 without a message"},
    ExpectedDifference{Quirk::index_offset_truncated, "indexed offset outside 0-255",
                       PeerReaction::rejects, 0, "Warning --- Value Truncated",
                       "warns \"Value Truncated\" and emits the low byte"},
    ExpectedDifference{Quirk::memory_immediate, "# on a memory-class instruction",
                       PeerReaction::rejects, 0, "",
                       "steps over the # and encodes the value as an extended address"},
    ExpectedDifference{Quirk::forced_direct_truncated, "< on an address above 255",
                       PeerReaction::rejects, 0, "",
                       "encodes direct with the low byte of the address, no message"},
    ExpectedDifference{Quirk::bit_operand_truncated, "bit address, offset or mask beyond a byte",
                       PeerReaction::rejects, 0, "", "emits the low byte, never checked"},
    ExpectedDifference{Quirk::forward_reference_extended,
                       "forward reference to a direct-page symbol",
                       PeerReaction::encodes_differently, 0, "",
                       "keeps the extended form chosen in pass 1, where the symbol was unknown"},
    ExpectedDifference{Quirk::branch_out_of_range, "branch offset outside -128..127",
                       PeerReaction::encodes_differently, 1, "Branch out of Range",
                       "reports \"Branch out of Range\" and branches to itself; the peer "
                       "relaxes the branch into a jump"},
    ExpectedDifference{Quirk::bit_branch_out_of_range, "bit branch offset outside -128..127",
                       PeerReaction::rejects, 1, "Branch out of Range",
                       "reports \"Branch out of Range\" and branches to the line's first byte"},
};

} // namespace

std::span<const ExpectedDifference> expected_differences() {
    return kDifferences;
}

const ExpectedDifference& expected_difference(Quirk quirk) {
    for (const auto& d : kDifferences) {
        if (d.quirk == quirk) {
            return d;
        }
    }
    // Reached only when no row carries the quirk, so a missing row surfaces as an exception
    // instead of a default row.
    throw std::logic_error("quirk without an expected-difference row");
}

} // namespace oracle
