// The block the terminal program lends in started-by-terminal mode. Its 32-bit address
// names a POSIX shared-memory object "/vintrel-XXXXXXXX" (eight upper-case hexadecimal
// digits of the address: segment then offset), which must hold at least 1190 bytes.
#pragma once

#include "param_block.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vintrel {

std::string caller_block_name(std::uint32_t address);

class CallerBlock {
  public:
    // Empty when the object does not exist, cannot be mapped or is shorter than a block.
    static std::optional<CallerBlock> open(std::uint32_t address);

    CallerBlock(CallerBlock&& other) noexcept;
    CallerBlock& operator=(CallerBlock&& other) noexcept;
    CallerBlock(const CallerBlock&) = delete;
    CallerBlock& operator=(const CallerBlock&) = delete;
    ~CallerBlock();

    void read(BlockBytes& bytes) const;
    void write(const BlockBytes& bytes);

  private:
    explicit CallerBlock(std::uint8_t* map) : map_(map) {}
    std::uint8_t* map_;
};

} // namespace vintrel
