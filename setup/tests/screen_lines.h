// Reading rows and attributes back out of a snapshot (screen_text, optionally followed by
// "--- attributes" and 25 rows of two hexadecimal digits per cell).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vintrel::testing {

inline std::vector<std::string> snapshot_lines(const std::string& snapshot) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = snapshot.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(snapshot.substr(start, nl - start));
    }
    return lines;
}

// Row 0-24 as UTF-8 text.
inline std::string row_of(const std::string& snapshot, int row) {
    return snapshot_lines(snapshot).at(static_cast<std::size_t>(row));
}

// Row 0-24 without the blanks around it.
inline std::string trimmed_row(const std::string& snapshot, int row) {
    const std::string r = row_of(snapshot, row);
    const auto first = r.find_first_not_of(' ');
    return first == std::string::npos ? "" : r.substr(first, r.find_last_not_of(' ') - first + 1);
}

// The attribute of a cell; the snapshot must have been taken with attributes.
inline int attr_of(const std::string& snapshot, int row, int col) {
    const auto lines = snapshot_lines(snapshot);
    const std::string& hex = lines.at(26 + static_cast<std::size_t>(row));
    return std::stoi(hex.substr(static_cast<std::size_t>(col) * 2, 2), nullptr, 16);
}

inline void set_word(std::vector<std::uint8_t>& bytes, std::size_t offset, int value) {
    bytes.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

} // namespace vintrel::testing
