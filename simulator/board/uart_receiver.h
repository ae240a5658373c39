// Receiver of asynchronous frames (start bit, 8 or 9 data bits LSB first, stop bit) sampling
// a SerialLine on the ticks of a 16x SampleClock. It knows nothing of the rate the sender
// used: a frame sent at another rate is sampled like any other levels.
#pragma once

#include "sample_clock.h"
#include "serial_line.h"
#include "sim_time.h"

#include <cstdint>
#include <functional>

namespace board {

struct ReceivedFrame {
    std::uint16_t data = 0; // bit 8 is the ninth data bit
    bool framing_error = false;
    bool noise = false;
    Cycles time = 0; // when the stop bit was sampled
};

enum class SamplingRule {
    // 68HC11 SCI: start bit checked at RT3, RT5, RT7; each bit the majority of RT8, RT9, RT10.
    sci_three_samples,
    // PC UART: the start bit validated at its middle, each bit sampled once at its middle.
    middle_sample,
};

class UartReceiver {
  public:
    using Sink = std::function<void(const ReceivedFrame&)>;

    UartReceiver(SerialLine& line, SampleClock& clock, SamplingRule rule);

    void set_data_bits(int bits) { data_bits_ = bits; }
    // Sample everything up to and including `now`, handing each complete frame to sink.
    void run_until(Cycles now, const Sink& sink);
    // When run_until next has something to do (kNever: line idle, nothing pending).
    Cycles next_event() const;
    // When the frame under way, or the one whose start bit is already on the line, has its
    // stop bit sampled (kNever: none known). A false start ends it sooner, without a frame.
    Cycles frame_end() const;
    // Back to hunting for a start bit from time t.
    void restart(Cycles t);
    bool in_frame() const { return receiving_; }
    // Time since which the receiver has been hunting (end of the last frame).
    Cycles hunting_since() const { return hunt_from_; }

  private:
    // Tick offset (from the start detection, RT1) of sample number `step`, and the bit it
    // belongs to (0 = start, 1..data_bits = data, data_bits + 1 = stop).
    std::uint64_t sample_offset(int step, int& bit, int& slot) const;
    int samples_per_bit() const;
    int steps_total() const;
    Cycles detection_time(Cycles fall) const;
    void finish_bit(int bit, const Sink& sink, Cycles t);

    SerialLine& line_;
    SampleClock& clock_;
    SamplingRule rule_;
    int data_bits_ = 8;

    bool receiving_ = false;
    Cycles hunt_from_ = 0;
    std::uint64_t detect_tick_ = 0;
    int step_ = 0;
    int lows_ = 0; // low samples within the current bit
    bool noise_ = false;
    std::uint16_t data_ = 0;
};

} // namespace board
