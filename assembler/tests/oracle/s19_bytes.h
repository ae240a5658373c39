// The data bytes of an S-record object file, checked to be one contiguous run from address 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oracle {

struct ObjectBytes {
    std::vector<std::uint8_t> bytes;
    std::string error; // empty when the file was well formed
};

ObjectBytes s19_bytes(const std::string& s19);

} // namespace oracle
