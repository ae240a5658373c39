// The board's non-volatile parts on disk: the flash chip's 64 KB image in FILE, and beside
// it, in FILE.eeprom, the internal EEPROM (512 bytes), the CONFIG cell and the flash's
// software data protection state (one byte each).
#pragma once

#include "board/board.h"

#include <filesystem>

namespace run {

class FlashFile {
  public:
    explicit FlashFile(std::filesystem::path path);

    // Fills the board's flash and EEPROM from the files; missing files leave a new board
    // (flash erased, EEPROM erased, CONFIG $0D). Throws std::runtime_error naming the file
    // when one has the wrong size or cannot be read.
    void load(board::Board& board) const;
    // Writes both files through temporary files, so a crash never leaves a torn image.
    void save(board::Board& board) const;
    // Saves if the board's flash or EEPROM changed since the last save.
    void save_if_changed(board::Board& board) const;

    static std::filesystem::path sidecar(const std::filesystem::path& flash);

  private:
    std::filesystem::path flash_;
    std::filesystem::path sidecar_;
};

} // namespace run
