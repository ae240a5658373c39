// S-record texts for tests.
#pragma once

#include <cstdio>
#include <string>

namespace morvelin::testing {

// `records` S1 records of 8 data bytes from $A000 upward, CR LF ended (26 characters each), and
// the end record. 3072 records fill the whole window $A000-$FFFF.
inline std::string EightByteRecords(int records) {
    std::string text;
    for (int i = 0; i < records; ++i) {
        char line[32];
        const unsigned address = 0xA000u + 8u * static_cast<unsigned>(i);
        std::snprintf(line, sizeof line, "S10B%04X%016X00\r\n", address, static_cast<unsigned>(i));
        text += line;
    }
    return text + "S9030000FC\r\n";
}

} // namespace morvelin::testing
