// The board programs a run sends, handed to the stages so that tests can use images of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace morvelin {

using BootstrapImage = std::span<const std::uint8_t, 256>;

struct BoardSet {
    BootstrapImage ram_loader;
    BootstrapImage eeprom_disable;
    BootstrapImage eeprom_enable;
    std::span<const std::string_view> programmer_lines;
    std::size_t programmer_total; // characters in programmer_lines
};

} // namespace morvelin
