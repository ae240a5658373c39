/*
 * Loads the documented opcode map from opcode_map.csv under HC11_TEST_DIR, one DocumentedOpcode
 * per data line. Prebyte "--" means the first page (0). Prebyte and opcode are hex, length is
 * decimal, and cycles stay text for the tests to interpret. A missing file or a line with fewer
 * than six fields throws runtime_error; malformed numbers throw from stoul.
 */
#include "opcode_rows.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hc11::test {

std::vector<DocumentedOpcode> documented_opcodes() {
    const std::string path = HC11_TEST_DIR "/opcode_map.csv";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<DocumentedOpcode> rows;
    std::string line;
    std::getline(in, line); // header
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string prebyte, opcode, mnemonic, mode, length, cycles;
        // The last field is read to the end of the line, so only fewer than six fields is an
        // error.
        if (!std::getline(fields, prebyte, ',') || !std::getline(fields, opcode, ',') ||
            !std::getline(fields, mnemonic, ',') || !std::getline(fields, mode, ',') ||
            !std::getline(fields, length, ',') || !std::getline(fields, cycles))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": six fields expected");
        rows.push_back(
            {static_cast<std::uint8_t>(prebyte == "--" ? 0 : std::stoul(prebyte, nullptr, 16)),
             static_cast<std::uint8_t>(std::stoul(opcode, nullptr, 16)), mnemonic, mode,
             static_cast<unsigned>(std::stoul(length)), cycles});
    }
    return rows;
}

} // namespace hc11::test
