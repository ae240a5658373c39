// Phase B: S-record lines sent two characters at a time, each pair answered by the board.
#pragma once

#include "stage_link.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace morvelin {

struct PairCount {
    std::size_t sent = 0; // characters of the stage sent so far
    std::size_t total = 0;
};

// Sends `line` pair by pair, the percentage of `count` in the progress field; returns when its
// last pair was answered with ACK. Every failure ends the run with `failure_line`. A line of odd
// length ends with its last character sent alone; nothing beyond the line is read.
void SendLineInPairs(StageLink& link, std::string_view line, PairCount& count,
                     std::string_view failure_line);

// Sends the EEPROM programmer to the RAM loader.
void SendEepromProgrammer(StageLink& link, std::span<const std::string_view> lines,
                          std::size_t total);

} // namespace morvelin
