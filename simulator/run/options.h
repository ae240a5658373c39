// korvena-sim's command line.
#pragma once

#include "board/board.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace run {

struct StuckByte {
    std::uint16_t address; // CPU address in $A000-$FFFF
    std::uint8_t value;
};

struct Options {
    std::optional<std::filesystem::path> link;
    double speed = 1.0; // 0: as fast as possible
    board::BootMode boot = board::BootMode::bootstrap;
    std::optional<std::filesystem::path> flash;
    std::vector<std::filesystem::path> loads;
    std::optional<bool> reset_on_open; // default: on with --link
    std::optional<std::uint64_t> cycles;
    bool stop_on_loop = false;
    bool regs = false;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> trace;
    bool echo = false;
    std::vector<StuckByte> stuck;
    std::optional<std::uint64_t> cut;   // the line dies after the board received this many
    std::optional<std::uint64_t> noise; // every Nth byte from the host arrives corrupted
    bool help = false;

    bool resets_on_open() const { return link && reset_on_open.value_or(true); }
};

// The options, or the message that explains what is wrong with the command line.
std::variant<Options, std::string> parse_options(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace run
