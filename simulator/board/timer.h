// The free-running timer counter TCNT with its prescaler, timer overflow (TOF) and the
// real-time interrupt (RTIF) of the main timer system.
#pragma once

#include "sim_time.h"

#include <cstdint>

namespace board {

namespace tflg2 {
inline constexpr std::uint8_t kTof = 0x80, kRtif = 0x40;
}

class Timer {
  public:
    void reset(Cycles now);
    void sync(Cycles now);
    Cycles next_event() const;
    bool interrupt_pending() const { return (tflg2_ & tmsk2_ & 0xC0) != 0; }
    bool rti_pending() const { return (tflg2_ & tmsk2_ & tflg2::kRtif) != 0; }
    bool tof_pending() const { return (tflg2_ & tmsk2_ & tflg2::kTof) != 0; }

    std::uint16_t tcnt(Cycles now) const;
    std::uint8_t read_tflg2() const { return tflg2_; }
    void write_tflg2(std::uint8_t v) { tflg2_ = static_cast<std::uint8_t>(tflg2_ & ~v); }
    std::uint8_t read_tmsk2() const { return tmsk2_; }
    // PR1:PR0 may change only in the first 64 E cycles after reset unless `special`.
    void write_tmsk2(std::uint8_t v, Cycles now, bool special);
    std::uint8_t read_pactl() const { return pactl_; }
    void write_pactl(std::uint8_t v, Cycles now);

  private:
    Cycles prescale() const;
    Cycles rti_period() const { return Cycles{8192} << (pactl_ & 3); }
    std::uint64_t count(Cycles now) const { return base_ + (now - origin_) / prescale(); }
    void schedule(Cycles now);

    Cycles reset_time_ = 0;
    Cycles origin_ = 0;
    std::uint64_t base_ = 0;
    std::uint8_t tflg2_ = 0, tmsk2_ = 0, pactl_ = 0;
    Cycles next_tof_ = kNever, next_rti_ = kNever;
};

} // namespace board
