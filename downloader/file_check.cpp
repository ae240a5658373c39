#include "file_check.h"

#include "text_file_reader.h"

#include <algorithm>

namespace morvelin {
namespace {

// The board's own reading of a hex digit: other characters keep their code, so a malformed
// record is judged by the address the board would really use.
std::uint8_t BoardDigitValue(unsigned char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch & 0x0F;
    }
    if (ch >= 'A' && ch <= 'F') {
        return static_cast<std::uint8_t>((ch + 9) & 0x0F);
    }
    return ch;
}

std::uint8_t BoardHexByte(std::string_view line, std::size_t at) {
    const auto high = BoardDigitValue(static_cast<unsigned char>(line[at]));
    const auto low = BoardDigitValue(static_cast<unsigned char>(line[at + 1]));
    return static_cast<std::uint8_t>((high << 4) + low);
}

constexpr std::size_t kCountAt = 2;
constexpr std::size_t kAddressAt = 4;
constexpr std::size_t kFirstDataAt = 8;

} // namespace

bool RecordInWindow(std::string_view line) {
    if (!line.starts_with("S1") || line.size() < kFirstDataAt) {
        return true;
    }
    const std::uint8_t count = BoardHexByte(line, kCountAt);
    const unsigned address =
        BoardHexByte(line, kAddressAt) * 256u + BoardHexByte(line, kAddressAt + 2);
    // The board stores count - 3 bytes (8 bits, wrapping); a line longer than its count says
    // is judged by its length, whichever reaches further.
    const std::size_t by_count = static_cast<std::uint8_t>(count - 3);
    const std::size_t by_length =
        line.size() >= kFirstDataAt + 2 ? (line.size() - kFirstDataAt - 2) / 2 : 0;
    const std::size_t stored = std::max(by_count, by_length);
    if (stored == 0) {
        return true;
    }
    return address >= kWindowFirst && address + stored - 1 <= kWindowLast;
}

std::optional<FileCount> CountFile(const std::string& path) {
    auto file = TextFileReader::Open(path);
    if (!file) {
        return std::nullopt;
    }
    FileCount result;
    std::size_t number = 0;
    while (!file->AtEnd()) {
        const std::string line = file->ReadLine();
        ++number;
        result.total += line.size();
        if (line.size() % 2 != 0) {
            result.problem = FileProblem{number, FileProblem::Kind::kOddLength};
            break;
        }
        if (!RecordInWindow(line)) {
            result.problem = FileProblem{number, FileProblem::Kind::kOutsideWindow};
            break;
        }
    }
    return result;
}

} // namespace morvelin
