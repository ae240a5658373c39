/*
 * Helpers for the okra tests. They check and unpack S-record object text, run a one-file assembly
 * in memory, turn spaced hex words into bytes, and pick out the message lines of the assembler's
 * output.
 */
#include "test_support.h"

#include <sstream>
#include <stdexcept>

namespace okra::test {

namespace {
unsigned hex_value(const std::string& text, std::size_t at, std::size_t digits) {
    // std::stoul throws when the text at the given offset is not hex, so a malformed record fails
    // the test instead of decoding quietly.
    return static_cast<unsigned>(std::stoul(text.substr(at, digits), nullptr, 16));
}
} // namespace

DecodedObject decode_object(const std::string& object) {
    DecodedObject decoded;
    std::istringstream lines(object);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "S9030000FC") {
            decoded.ends_with_end_record = true;
            continue;
        }
        if (line.rfind("S1", 0) != 0)
            throw std::runtime_error("unexpected record: " + line);
        // The count covers the 2 address bytes, the data and the 1 checksum byte. A record with 3
        // data bytes has count 06 and is 4 + 12 = 16 characters long.
        unsigned count = hex_value(line, 2, 2);
        if (line.size() != 4 + 2 * count)
            throw std::runtime_error("bad record length: " + line);
        unsigned sum = 0;
        // Sums count bytes starting at the count field itself: the count, the address and the
        // data, stopping just before the checksum.
        for (unsigned i = 0; i < count; ++i)
            sum += hex_value(line, 2 + 2 * i, 2);
        if ((~sum & 0xFF) != hex_value(line, 2 + 2 * count, 2))
            throw std::runtime_error("bad checksum: " + line);
        decoded.records.push_back(line.substr(4, 4) + ":" + line.substr(2, 2));
        // The data is count - 3 bytes, starting after "S1", the count and the four address digits,
        // at offset 8.
        for (unsigned i = 0; i + 3 < count; ++i)
            decoded.bytes.push_back(static_cast<std::uint8_t>(hex_value(line, 8 + 2 * i, 2)));
    }
    return decoded;
}

RunResult assemble(const std::string& source, const std::vector<std::string>& options) {
    std::vector<std::string> args{"t.asm"};
    args.insert(args.end(), options.begin(), options.end());
    return run_in_memory(args, {{"t.asm", source}});
}

std::vector<std::uint8_t> hex_bytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    return bytes;
}

std::vector<std::string> output_lines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        // Lines that begin with the banner or the error summary are dropped, as are empty lines.
        if (line.rfind("Freeware assember", 0) == 0 || line.empty() ||
            line.rfind("Number of errors", 0) == 0)
            continue;
        lines.push_back(line);
    }
    return lines;
}

} // namespace okra::test
