// Runs the GNU assembler for the 68HC11 over a batch of lines and gives back each line's bytes.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace oracle {

struct PeerRun {
    bool assembled = false;
    std::string messages;                         // the peer's diagnostics
    std::vector<std::vector<std::uint8_t>> bytes; // per line, when assembled
    std::set<std::size_t> rejected;               // lines the peer reported an error on
};

// Every line gets its own label (c0, c1, ...), which "{L}" in the line refers to.
PeerRun run_peer(const std::vector<std::string>& lines);

bool peer_available();

} // namespace oracle
