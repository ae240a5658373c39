// Reading help pages out of LUMERA.HLP. Every read is bounded: a line is taken up to its line
// feed or the end of the file, only its first 79 characters are kept, and a page ends at a
// marker line, after 22 text lines or at the end of the file, whichever comes first. A damaged
// file therefore shows what it has and never makes the reader run away.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace vintrel {

inline constexpr std::size_t kHelpLineWidth = 79;
inline constexpr std::size_t kHelpPageLines = 22;
inline constexpr char kPageMarker = '\x1E';
inline constexpr char kTopicEndMarker = '\x1D';

struct HelpPage {
    std::string heading;
    std::vector<std::string> lines; // at most 22
    bool more = false;              // another page of the topic follows
    std::uint64_t next = 0;         // where that page starts
};

// The page starting at byte `start` of the file (past the end gives an empty last page).
// The stream must be binary: offsets count bytes.
HelpPage read_help_page(std::istream& file, std::uint64_t start);

} // namespace vintrel
