/*
 * Reads an S-record text file line by line and checks each record's form, length and checksum. The
 * data bytes of S1 records are then written into the board through put, which picks internal RAM,
 * flash cells or external RAM by address. S0 and S9 records pass the same checks and are then
 * skipped. Any other record, a bad digit or an address outside those regions throws a
 * runtime_error naming file:line, and bytes written from earlier lines stay in the board.
 */
#include "s_record_loader.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace run {

namespace {

// Returns 0-15 for a hex digit of either case, -1 otherwise; the cast to unsigned char keeps
// toupper defined for negative chars.
int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// At least four uppercase hex digits after '$': 0x1000 gives "$1000".
std::string hex4(unsigned v) {
    std::ostringstream s;
    s << '$' << std::uppercase << std::hex;
    s.width(4);
    s.fill('0');
    s << v;
    return s.str();
}

// The tests run in this order, so an address between the end of internal RAM and kExternalRam
// throws. Flash bytes go straight into the cells at address - 0x8000 ($A000 lands at $2000) and
// raise changed.
void put(board::Board& b, std::uint16_t address, std::uint8_t value, const std::string& where) {
    if (address < b.internal_ram().size()) {
        b.internal_ram()[address] = value;
    } else if (address >= board::Board::kFlashWindow) {
        b.flash().cells()[address - 0x8000] = value;
        b.flash().changed = true;
    } else if (address >= board::Board::kExternalRam) {
        b.external_ram()[address - board::Board::kExternalRam] = value;
    } else {
        throw std::runtime_error(where + ": address " + hex4(address) +
                                 " is neither RAM nor flash");
    }
}

} // namespace

void load_s_records(const std::filesystem::path& file, board::Board& board) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot open");
    std::string line;
    // Counts blank lines too, so messages give the file's own line number.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = file.string() + ":" + std::to_string(number);
        // Trimming trailing CR lets CRLF files parse.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        if (line.size() < 4 || line[0] != 'S' || line.size() % 2 != 0)
            throw std::runtime_error(where + ": not an S-record");
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 2; i < line.size(); i += 2) {
            const int hi = hex_digit(line[i]), lo = hex_digit(line[i + 1]);
            if (hi < 0 || lo < 0)
                throw std::runtime_error(where + ": not a hexadecimal digit");
            bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
        // The first byte counts the bytes after it: in "S1040000AA51", 04 is followed by 00 00 AA
        // 51.
        if (bytes[0] + 1u != bytes.size())
            throw std::runtime_error(where + ": count does not match the record's length");
        unsigned sum = 0;
        for (const std::uint8_t b : bytes)
            sum += b;
        // Every byte, checksum included, must sum to FF in the low byte: 04+00+00+AA+51 = FF.
        if ((sum & 0xFF) != 0xFF)
            throw std::runtime_error(where + ": checksum error");
        const char type = line[1];
        if (type == '0' || type == '9')
            continue;
        // Four bytes is the least an S1 can hold: count, two address bytes, checksum.
        if (type != '1' || bytes.size() < 4)
            throw std::runtime_error(where + ": only S0, S1 and S9 records are taken");
        const unsigned address = bytes[1] << 8 | bytes[2];
        // Data runs from index 3 up to, but not including, the checksum; addresses past $FFFF wrap
        // through the cast.
        for (std::size_t i = 3; i + 1 < bytes.size(); ++i)
            put(board, static_cast<std::uint16_t>(address + (i - 3)), bytes[i], where);
    }
}

} // namespace run
