#include "sample_clock.h"

namespace board {

using Wide = unsigned __int128;

SampleClock::SampleClock(Cycles start, std::uint64_t num, std::uint64_t den)
    : t0_(start), num_(num), den_(den) {}

void SampleClock::restart(Cycles start, std::uint64_t num, std::uint64_t den) {
    t0_ = start;
    n0_ = 0;
    num_ = num;
    den_ = den;
}

Cycles SampleClock::time_of(std::uint64_t tick) const {
    if (tick <= n0_)
        return t0_;
    return t0_ + static_cast<Cycles>(Wide{tick - n0_} * num_ / den_);
}

std::uint64_t SampleClock::tick_at_or_after(Cycles t) const {
    if (t <= t0_)
        return n0_;
    // smallest k with floor(k * num / den) >= t - t0
    const Wide d = t - t0_;
    return n0_ + static_cast<std::uint64_t>((d * den_ + num_ - 1) / num_);
}

void SampleClock::change_period(Cycles now, std::uint64_t num, std::uint64_t den) {
    const std::uint64_t next = tick_at_or_after(now + 1);
    const Wide remaining = time_of(next) - now; // of the old period, in E cycles
    // The same fraction of the tick remains, now at the new period.
    const Wide scaled = (remaining * den_ * num) / (Wide{num_} * den);
    t0_ = now + (scaled == 0 ? 1 : static_cast<Cycles>(scaled));
    n0_ = next;
    num_ = num;
    den_ = den;
}

} // namespace board
