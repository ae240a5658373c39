// The opcode map of the chip's documents, read from opcode_map.csv (a copy kept beside the
// tests, independent of the core's own table).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hc11::test {

struct DocumentedOpcode {
    std::uint8_t prebyte; // 0 on the first page
    std::uint8_t opcode;
    std::string mnemonic;
    std::string mode; // INH IMM DIR EXT INDX INDY REL
    unsigned length;
    std::string cycles; // a number, "14+n" (WAI) or "inf" (TEST)
};

std::vector<DocumentedOpcode> documented_opcodes();

} // namespace hc11::test
