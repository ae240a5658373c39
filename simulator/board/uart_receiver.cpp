/*
 * Hunts for a start bit by asking the SerialLine for the next fall after hunt_from_, moves it onto
 * a sample-clock tick and confirms the line is low there. It then samples each step at a fixed
 * tick offset from that detection tick, and finish_bit() votes each bit, gathers data LSB first
 * and reports a low stop bit as a framing error. next_event() and frame_end() only predict times
 * and change no state. run_until() must see non-decreasing times, since level_at() forgets the
 * past.
 */
#include "uart_receiver.h"

namespace board {

UartReceiver::UartReceiver(SerialLine& line, SampleClock& clock, SamplingRule rule)
    : line_(line), clock_(clock), rule_(rule) {}

int UartReceiver::samples_per_bit() const {
    return rule_ == SamplingRule::sci_three_samples ? 3 : 1;
}

// Data bits plus start and stop: 30 steps for 8 bits with three samples, 10 with one.
int UartReceiver::steps_total() const {
    return samples_per_bit() * (data_bits_ + 2);
}

std::uint64_t UartReceiver::sample_offset(int step, int& bit, int& slot) const {
    const int per = samples_per_bit();
    bit = step / per;
    slot = step % per;
    if (rule_ == SamplingRule::sci_three_samples) {
        if (bit == 0)
            return static_cast<std::uint64_t>(2 + 2 * slot);    // RT3, RT5, RT7
        // E.g. step 5 is bit 1, slot 2: 16 + 7 + 2 = 25 ticks after detection.
        return static_cast<std::uint64_t>(16 * bit + 7 + slot); // RT8, RT9, RT10
    }
    return static_cast<std::uint64_t>(16 * bit + 7); // RT8: the middle of the bit
}

void UartReceiver::restart(Cycles t) {
    receiving_ = false;
    hunt_from_ = t;
}

Cycles UartReceiver::next_event() const {
    if (receiving_) {
        int bit = 0, slot = 0;
        // The sample the current step_ is waiting for; step_ is not advanced here.
        return clock_.time_of(detect_tick_ + sample_offset(step_, bit, slot));
    }
    const auto fall = line_.next_fall(hunt_from_);
    if (!fall)
        return kNever;
    return clock_.time_of(clock_.tick_at_or_after(*fall));
}

Cycles UartReceiver::frame_end() const {
    int bit = 0, slot = 0;
    // For 8 data bits with three samples the last step is 29: bit 9, slot 2, 153 ticks after
    // detection.
    const std::uint64_t stop = sample_offset(steps_total() - 1, bit, slot);
    if (receiving_)
        return clock_.time_of(detect_tick_ + stop);
    const auto fall = line_.next_fall(hunt_from_);
    if (!fall)
        return kNever;
    return clock_.time_of(clock_.tick_at_or_after(*fall) + stop);
}

void UartReceiver::finish_bit(int bit, const Sink& sink, Cycles t) {
    const int per = samples_per_bit();
    // With three samples, 0 or 1 low reads as 1 and 2 or 3 as 0; any split vote marks noise for
    // the whole frame.
    const bool level = lows_ * 2 < per; // majority
    if (lows_ != 0 && lows_ != per)
        noise_ = true;
    lows_ = 0;
    if (bit == 0) {
        if (level) { // high again: a false start, hunt again
            restart(t + 1);
        }
        return;
    }
    if (bit <= data_bits_) {
        if (level)
            data_ = static_cast<std::uint16_t>(data_ | 1u << (bit - 1));
        return;
    }
    // A stop bit sampled low is a framing error; restart comes before sink, so the sink sees the
    // receiver already hunting again.
    ReceivedFrame frame{data_, !level, noise_, t};
    restart(t + 1);
    sink(frame);
}

void UartReceiver::run_until(Cycles now, const Sink& sink) {
    for (;;) {
        if (!receiving_) {
            const auto fall = line_.next_fall(hunt_from_);
            if (!fall)
                return;
            const std::uint64_t tick = clock_.tick_at_or_after(*fall);
            const Cycles t = clock_.time_of(tick);
            if (t > now)
                return;
            if (line_.level_at(t)) { // a glitch shorter than a tick
                // Past this fall, so next_fall() finds the following one.
                hunt_from_ = *fall + 1;
                continue;
            }
            receiving_ = true;
            detect_tick_ = tick;
            step_ = 0;
            lows_ = 0;
            noise_ = false;
            data_ = 0;
            continue;
        }
        int bit = 0, slot = 0;
        const Cycles t = clock_.time_of(detect_tick_ + sample_offset(step_, bit, slot));
        if (t > now)
            return;
        if (!line_.level_at(t))
            ++lows_;
        ++step_;
        if (slot == samples_per_bit() - 1)
            finish_bit(bit, sink, t);
    }
}

} // namespace board
