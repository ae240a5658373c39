// The run-wide state that every part of the assembler reads and changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace okra {

struct Options {
    bool listing = false;
    bool cycles = false;
    bool symbol_table = false;
    bool cross_reference = false;
};

struct RunState {
    int pass = 1;
    std::uint16_t location = 0;
    std::uint16_t line_address = 0;
    // Wider than 16 bits so that huge sources keep true line numbers.
    std::uint32_t line_number = 0;
    std::uint32_t file_index = 0; // 1-based; wide enough for any command line
    std::vector<std::string> files;
    Options options;
};

} // namespace okra
