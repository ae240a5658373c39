// The two ways vintrel is started: by the user with no arguments, or by the terminal
// program with its file name, the word LUMERA and the address of its block.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vintrel {

struct StartArgs {
    bool by_terminal = false;
    std::string file;          // by_terminal: the first argument
    std::uint32_t address = 0; // by_terminal: the block address
};

// Empty for any other argument list.
std::optional<StartArgs> parse_command_line(const std::vector<std::string>& args);

// Leading blanks and tabs, an optional sign, digits up to the first non-digit; modulo 2^32.
std::uint32_t parse_block_address(const std::string& text);

} // namespace vintrel
