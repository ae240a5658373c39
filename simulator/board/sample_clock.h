// A free-running clock of numbered ticks whose period (in E cycles, a fraction) can change
// at any moment: the SCI's 16x baud clock, or a host UART's. A rate change keeps the
// numbering and the fraction of the current tick already elapsed, as a divider chain does.
#pragma once

#include "sim_time.h"

#include <cstdint>

namespace board {

class SampleClock {
  public:
    // Period of one tick = num / den E cycles; tick 0 is at `start`.
    SampleClock(Cycles start, std::uint64_t num, std::uint64_t den);

    Cycles time_of(std::uint64_t tick) const;
    // The first tick at or after time t.
    std::uint64_t tick_at_or_after(Cycles t) const;
    void change_period(Cycles now, std::uint64_t num, std::uint64_t den);
    void restart(Cycles start, std::uint64_t num, std::uint64_t den);

  private:
    Cycles t0_;
    std::uint64_t n0_ = 0;
    std::uint64_t num_, den_;
};

} // namespace board
