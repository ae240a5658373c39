/*
 * Loads and saves the board's flash image and its EEPROM sidecar as raw files. The sidecar holds
 * the EEPROM cells, then the CONFIG byte, then one flash protection byte, read and written in that
 * order. Both load and save clear the parts' changed flags, so save_if_changed writes only after
 * the board itself alters flash or EEPROM.
 */
#include "flash_file.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace run {

namespace {

constexpr std::size_t kSidecarSize = board::InternalEeprom::kSize + 2;

std::vector<std::uint8_t> read_all(const std::filesystem::path& path, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot read");
    // One byte more than expected is requested, so gcount equals size only for a file of exactly
    // that size; a file one byte too long reads size + 1 and is refused.
    std::vector<std::uint8_t> data(size + 1);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (static_cast<std::size_t>(in.gcount()) != size)
        throw std::runtime_error(path.string() + ": " + std::to_string(in.gcount()) +
                                 " bytes, expected " + std::to_string(size));
    data.resize(size);
    return data;
}

void write_all(const std::filesystem::path& path, const std::vector<std::uint8_t>& data) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        // Flushed before the stream state is checked so that write errors surface here; the block
        // closes the file before the rename.
        out.flush();
        if (!out)
            throw std::runtime_error(temp.string() + ": cannot write");
    }
    // The rename replaces any existing file at path; a failure throws
    // std::filesystem::filesystem_error.
    std::filesystem::rename(temp, path);
}

} // namespace

FlashFile::FlashFile(std::filesystem::path path)
    : flash_(std::move(path)), sidecar_(sidecar(flash_)) {}

std::filesystem::path FlashFile::sidecar(const std::filesystem::path& flash) {
    std::filesystem::path p = flash;
    p += ".eeprom";
    return p;
}

void FlashFile::load(board::Board& board) const {
    // Each file is read only if it is present, so a missing one leaves that part as the board
    // already had it.
    if (std::filesystem::exists(flash_)) {
        const auto data = read_all(flash_, board::At29c512::kSize);
        std::copy(data.begin(), data.end(), board.flash().cells().begin());
    }
    if (std::filesystem::exists(sidecar_)) {
        const auto data = read_all(sidecar_, kSidecarSize);
        auto& eeprom = board.eeprom();
        std::copy(data.begin(), data.begin() + board::InternalEeprom::kSize,
                  eeprom.cells().begin());
        eeprom.set_config_cell(data[board::InternalEeprom::kSize]);
        board.flash().set_protection(data[board::InternalEeprom::kSize + 1] != 0);
    }
    board.flash().changed = false;
    board.eeprom().changed = false;
}

void FlashFile::save(board::Board& board) const {
    const auto& cells = board.flash().cells();
    write_all(flash_, std::vector<std::uint8_t>(cells.begin(), cells.end()));
    std::vector<std::uint8_t> side(board.eeprom().cells().begin(), board.eeprom().cells().end());
    side.push_back(board.eeprom().config_cell());
    side.push_back(board.flash().protection() ? 1 : 0);
    write_all(sidecar_, side);
    board.flash().changed = false;
    board.eeprom().changed = false;
}

void FlashFile::save_if_changed(board::Board& board) const {
    if (board.flash().changed || board.eeprom().changed)
        save(board);
}

} // namespace run
