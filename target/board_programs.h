// The four board programs as the downloader carries them. Defined by a source the build
// generates from the 68HC11 sources in this folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace board_programs {

using Image = std::array<std::uint8_t, 256>;

extern const Image kRamLoader;
extern const Image kInternalEepromDisable;
extern const Image kInternalEepromEnable;

// The EEPROM programmer as S-record lines (no line ends), and their total character count.
extern const std::span<const std::string_view> kProgrammerLines;
extern const std::size_t kProgrammerCharTotal;

} // namespace board_programs
