/*
 * Keeps TCNT as a count derived from elapsed E cycles rather than ticking it: base_ is the count
 * at origin_, and a prescaler change moves both so the count stays continuous. schedule()
 * precomputes the cycle times of the next overflow and the next RTI, and sync() raises TOF and
 * RTIF once time reaches them, so the flags change only inside sync().
 */
#include "timer.h"

#include <algorithm>

namespace board {

Cycles Timer::prescale() const {
    constexpr Cycles kPrescale[4] = {1, 4, 8, 16}; // TMSK2 PR1:PR0
    return kPrescale[tmsk2_ & 3];
}

void Timer::reset(Cycles now) {
    reset_time_ = now;
    origin_ = now;
    base_ = 0;
    tflg2_ = tmsk2_ = pactl_ = 0;
    schedule(now);
}

void Timer::schedule(Cycles now) {
    // Next multiple of 65536 counts, turned back into cycles; e.g. prescale 4, base_ 0 and count 2
    // give target $10000 and next_tof_ = origin_ + $40000.
    const std::uint64_t target = (count(now) / 0x10000 + 1) * 0x10000;
    next_tof_ = origin_ + (target - base_) * prescale();
    const Cycles period = rti_period();
    // Strictly after now and counted from reset: period 8192 with now - reset_time_ = 8192 gives
    // reset_time_ + 16384.
    next_rti_ = reset_time_ + ((now - reset_time_) / period + 1) * period;
}

std::uint16_t Timer::tcnt(Cycles now) const {
    return static_cast<std::uint16_t>(count(now));
}

void Timer::sync(Cycles now) {
    if (now >= next_tof_ || now >= next_rti_) {
        if (now >= next_tof_)
            tflg2_ |= tflg2::kTof;
        if (now >= next_rti_)
            tflg2_ |= tflg2::kRtif;
        schedule(now);
    }
}

Cycles Timer::next_event() const {
    return std::min(next_tof_, next_rti_);
}

void Timer::write_tmsk2(std::uint8_t v, Cycles now, bool special) {
    sync(now);
    std::uint8_t pr = tmsk2_ & 3;
    // PR bits change only in special mode or within 64 E cycles of reset; otherwise the old ones
    // stay, and bits 2-3 of v are always dropped.
    if (special || now - reset_time_ < 64)
        pr = v & 3;
    // Keep the count continuous across a prescaler change.
    base_ = count(now);
    origin_ = now;
    tmsk2_ = static_cast<std::uint8_t>((v & 0xF0) | pr);
    schedule(now);
}

void Timer::write_pactl(std::uint8_t v, Cycles now) {
    sync(now);
    pactl_ = v & 0xF3;
    schedule(now);
}

} // namespace board
