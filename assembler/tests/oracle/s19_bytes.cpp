/*
 * Turns an S-record object into its data bytes, requiring S1 records that start at address 0 and
 * follow each other without gaps. Every line is checked for shape, hexadecimal digits and
 * checksum, and the first problem stops the parse with a message while the bytes gathered so far
 * are kept. A file ends only with one exact end record.
 */
#include "s19_bytes.h"

#include <sstream>

namespace oracle {
namespace {

// Reads two upper-case hexadecimal digits; lower case, any other character or a line too short
// gives -1.
int hex_byte(const std::string& line, std::size_t at) {
    if (at + 2 > line.size()) {
        return -1;
    }
    int v = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = line[i];
        v <<= 4;
        if (c >= '0' && c <= '9') {
            v |= c - '0';
        } else if (c >= 'A' && c <= 'F') {
            v |= c - 'A' + 10;
        } else {
            return -1;
        }
    }
    return v;
}

} // namespace

ObjectBytes s19_bytes(const std::string& s19) {
    ObjectBytes out;
    std::istringstream in(s19);
    bool ended = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The S9 end record with address 0; lines after it are still parsed.
        if (line == "S9030000FC") {
            ended = true;
            continue;
        }
        const int count = hex_byte(line, 2);
        // The count covers two address bytes, the data and the checksum, so it is at least 3, and
        // the line length is 4 + 2 * count: count 4 means 12 characters.
        if (line.rfind("S1", 0) != 0 || count < 3 || line.size() != 4 + 2 * std::size_t(count)) {
            out.error = "malformed record: " + line;
            return out;
        }
        int sum = 0;
        std::vector<int> record;
        for (int i = 0; i < count; ++i) {
            const int b = hex_byte(line, 4 + 2 * std::size_t(i));
            if (b < 0) {
                out.error = "bad hexadecimal digits: " + line;
                return out;
            }
            record.push_back(b);
            sum += b;
        }
        // The count, the address, the data and the checksum byte must add up to 0xFF modulo 256:
        // for S1040000 01 FA, 04 + 00 + 00 + 01 = 05 and 05 + FA = FF.
        sum += count;
        if ((sum & 0xFF) != 0xFF) {
            out.error = "bad checksum: " + line;
            return out;
        }
        const std::size_t address = std::size_t(record[0]) << 8 | std::size_t(record[1]);
        // Each record must start where the previous data ended, so a gap, an overlap or a
        // reordered record is reported.
        if (address != out.bytes.size()) {
            out.error = "record not contiguous: " + line;
            return out;
        }
        // Leaves out the two address bytes and the trailing checksum.
        out.bytes.insert(out.bytes.end(), record.begin() + 2, record.end() - 1);
    }
    if (!ended) {
        out.error = "no end record";
    }
    return out;
}

} // namespace oracle
