// The counting pass over the user's file: its character total, and the lines the board could
// not take whole (odd length) or would write outside the flash window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvelin {

inline constexpr std::uint16_t kWindowFirst = 0xA000;
inline constexpr std::uint32_t kWindowLast = 0xFFFF;

struct FileProblem {
    enum class Kind { kOddLength, kOutsideWindow };
    std::size_t line; // 1-based, blank lines counted
    Kind kind;
};

struct FileCount {
    std::size_t total = 0; // characters of all lines, without line ends
    std::optional<FileProblem> problem;
};

// Nothing when the file cannot be opened.
std::optional<FileCount> CountFile(const std::string& path);

// True unless `line` is an S1 record whose data, as the board would address it, falls outside
// $A000-$FFFF.
bool RecordInWindow(std::string_view line);

} // namespace morvelin
