// Helpers shared by the okra unit tests.
#pragma once

#include "okra.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace okra::test {

// The data bytes of every S1 record in file order, and the record headers ("S1 count address").
struct DecodedObject {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> records; // e.g. "8000:06"
    bool ends_with_end_record = false;
};

DecodedObject decode_object(const std::string& object);

// Assembles one source file named "t.asm" with the given options after it.
RunResult assemble(const std::string& source, const std::vector<std::string>& options = {});

// "86 41" -> {0x86, 0x41}
std::vector<std::uint8_t> hex_bytes(const std::string& text);

// The lines of the output that are neither the banner nor the summary.
std::vector<std::string> output_lines(const std::string& output);

} // namespace okra::test
