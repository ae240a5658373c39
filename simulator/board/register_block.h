// The 64 registers at $1000-$103F: one row per register with its name, reset value and
// the handlers of the part behind it (none: the register just keeps what is written).
#pragma once

#include <cstdint>
#include <span>

namespace board {

class Board;

struct RegisterBlock {
    using Read = std::uint8_t (*)(Board&);
    using Peek = std::uint8_t (*)(const Board&);
    using Write = void (*)(Board&, std::uint8_t);

    struct Row {
        std::uint8_t offset;
        const char* name;
        std::uint8_t reset; // value after reset (plain registers)
        Read read = nullptr;
        Peek peek = nullptr;
        Write write = nullptr;
    };

    static std::span<const Row> rows();
    // The row at an offset, or nullptr for an unused address.
    static const Row* at(std::uint8_t offset);
};

} // namespace board
