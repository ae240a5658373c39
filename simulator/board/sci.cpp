/*
 * Models the SCI on one 16x sample clock shared by transmitter and receiver. The transmitter is a
 * state machine stepped at clock ticks: `next_tx_tick` names the next tick that matters, `tx_tick`
 * acts on it, and `sync` runs that pair until the next tick lies past `now`, then runs the
 * receiver and the idle-line check. `next_event` gives the earliest time any of these needs
 * attention, so the caller can skip ahead. Status flags clear in two steps: `read_scsr` records
 * the flags it saw in `armed_`, and a later SCDR read or write clears only those.
 */
#include "sci.h"

#include <algorithm>
#include <array>

namespace board {

namespace {
// BAUD: SCP1:SCP0 select the prescaler, SCR2:SCR0 the power-of-two rate divider.
constexpr std::array<Cycles, 4> kPrescaler = {1, 3, 4, 13};
} // namespace

// The clock starts with a placeholder 1/1 period at time 0. `reset` restarts it with the real
// divisor.
Sci::Sci(SerialLine& txd, SerialLine& rxd)
    : txd_(txd), clock_(0, 1, 1), receiver_(rxd, clock_, SamplingRule::sci_three_samples) {}

// SCP bits 4-5 pick the prescaler and SCR bits 0-2 the shift. For example, BAUD 0x30 gives 13 E
// cycles per tick (bit time 208), and 0x33 gives 13<<3 = 104 (bit time 1664).
Cycles Sci::divisor() const {
    return kPrescaler[(baud_ >> 4) & 3] << (baud_ & 7);
}

void Sci::reset(Cycles now) {
    baud_ = 0;
    sccr1_ = 0;
    sccr2_ = 0;
    // The transmitter is empty after reset, so TDRE and TC are both set.
    status_ = scsr::kTdre | scsr::kTc;
    armed_ = 0;
    rdr_ = 0;
    tdr_ = 0;
    tdr_full_ = false;
    moved_.reset();
    active_ = false;
    preamble_ = break_ = mark_ = last_was_break_ = false;
    idle_armed_ = false;
    idle_due_ = kNever;
    clock_.restart(now, divisor(), 1);
    // Aligns the transmitter's bit boundaries to the clock tick at or after the reset time.
    done_tick_ = clock_.tick_at_or_after(now);
    receiver_.set_data_bits(8);
    receiver_.restart(now);
    // The idle TxD level is high.
    txd_.drive(now, true);
    if (on_baud)
        on_baud(now);
}

void Sci::write_baud(std::uint8_t v, Cycles now) {
    baud_ = v;
    // The divider changes at once, also in the middle of a frame in either direction.
    clock_.change_period(now, divisor(), 1);
    if (on_baud)
        on_baud(now);
}

std::uint8_t Sci::read_sccr1() const {
    // Only bits 0x58 are stored. Bit 7 reports the ninth bit of the last received character.
    return static_cast<std::uint8_t>((sccr1_ & 0x58) | ((rdr_ & 0x100) ? 0x80 : 0));
}

void Sci::write_sccr1(std::uint8_t v) {
    sccr1_ = v & 0x58;
    // The receiver's frame length follows bit 0x10 at once: 9 data bits when set, else 8.
    receiver_.set_data_bits((v & 0x10) ? 9 : 8);
}

void Sci::write_sccr2(std::uint8_t v) {
    const std::uint8_t old = sccr2_;
    sccr2_ = v;
    // Only rising edges of TE and SBK start a preamble or a break. An SBK held high is seen again
    // in `tx_tick`, which reads `sccr2_` directly.
    if ((v & sccr2::kTe) && !(old & sccr2::kTe))
        preamble_ = true; // an idle character goes out first
    if ((v & sccr2::kSbk) && !(old & sccr2::kSbk))
        break_ = true;
}

std::uint8_t Sci::read_scsr() {
    // Records which flags were seen set: the first half of every clear sequence.
    armed_ = status_;
    return status_;
}

std::uint8_t Sci::read_scdr() {
    constexpr std::uint8_t kRx = scsr::kRdrf | scsr::kIdle | scsr::kOr | scsr::kNf | scsr::kFe;
    // Clears only receive flags that were set at the last SCSR read. A flag set after that read
    // survives this SCDR read.
    status_ = static_cast<std::uint8_t>(status_ & ~(armed_ & kRx));
    armed_ = static_cast<std::uint8_t>(armed_ & ~kRx);
    return static_cast<std::uint8_t>(rdr_);
}

void Sci::write_scdr(std::uint8_t v) {
    constexpr std::uint8_t kTx = scsr::kTdre | scsr::kTc;
    // The same two-step rule for TDRE and TC on an SCDR write.
    status_ = static_cast<std::uint8_t>(status_ & ~(armed_ & kTx));
    armed_ = static_cast<std::uint8_t>(armed_ & ~kTx);
    // A write while TDR is still full replaces the waiting byte.
    tdr_ = static_cast<std::uint16_t>(v | ((sccr1_ & 0x40) ? 0x100 : 0));
    tdr_full_ = true;
}

bool Sci::interrupt_pending() const {
    const std::uint8_t s = status_, c = sccr2_;
    // Each status flag raises the interrupt only together with its own enable bit in SCCR2. OR
    // shares RIE with RDRF.
    return ((s & scsr::kTdre) && (c & sccr2::kTie)) || ((s & scsr::kTc) && (c & sccr2::kTcie)) ||
           ((s & (scsr::kRdrf | scsr::kOr)) && (c & sccr2::kRie)) ||
           ((s & scsr::kIdle) && (c & sccr2::kIlie));
}

Sci::Frame Sci::data_frame(std::uint16_t value) const {
    const int n = frame_bits();
    // An 11-bit frame carries 9 data bits and a 10-bit frame carries 8.
    const std::uint32_t data_mask = (n == 11) ? 0x1FF : 0xFF;
    Frame f;
    f.count = n;
    // start 0, data, stop 1
    f.bits = ((value & data_mask) << 1) | (1u << (n - 1));
    f.data = true;
    f.value = static_cast<std::uint8_t>(value);
    return f;
}

std::optional<std::uint64_t> Sci::next_tx_tick() const {
    if (active_) {
        // Each bit lasts 16 ticks. This is the tick that ends the bit now being shifted.
        const std::uint64_t end_of_bit = frame_tick_ + 16 * static_cast<std::uint64_t>(bit_ + 1);
        // During a data frame's stop bit, with TDR full and nothing moved yet, the extra stop is
        // the middle of the stop bit. It is returned only while still ahead of `done_tick_`, so it
        // is not handled twice.
        if (frame_.data && bit_ == frame_.count - 1 && tdr_full_ && !moved_) {
            const std::uint64_t mid_stop = frame_tick_ + 16 * static_cast<std::uint64_t>(bit_) + 8;
            if (mid_stop > done_tick_)
                return mid_stop;
        }
        return end_of_bit;
    }
    const bool te = sccr2_ & sccr2::kTe;
    // Returns nothing while idle with TC already set, so the caller has nothing to schedule. A
    // cleared TC with nothing queued still needs one boundary to set it again.
    const bool work = te && (preamble_ || break_ || mark_ || (sccr2_ & sccr2::kSbk) || tdr_full_ ||
                             moved_ || !(status_ & scsr::kTc));
    if (!work)
        return std::nullopt;
    // The free-running bit clock: the next bit boundary.
    return (done_tick_ / 16 + 1) * 16;
}

void Sci::start_frame(std::uint64_t tick, const Frame& f) {
    active_ = true;
    frame_ = f;
    frame_tick_ = tick;
    bit_ = 0;
    // TC stays clear while any frame, data or not, is on the line.
    status_ = static_cast<std::uint8_t>(status_ & ~scsr::kTc);
    txd_.drive(clock_.time_of(tick), f.bits & 1);
    if (f.data && on_sent)
        on_sent(f.value);
}

// Handles one tick: the middle of a stop bit, the end of a bit, or a boundary with the shifter
// empty. At that last kind, the order of the checks below sets priority: preamble, break, the mark
// after a break, a moved byte, then TDR.
void Sci::tx_tick(std::uint64_t tick) {
    done_tick_ = tick;
    if (active_) {
        const std::uint64_t stop_start =
            frame_tick_ + 16 * static_cast<std::uint64_t>(frame_.count - 1);
        // Mid-stop: TDR's content moves to `moved_` and TDRE is set, so software can refill TDR
        // while this frame finishes. The moved byte starts at the next boundary.
        if (frame_.data && tick == stop_start + 8 && tdr_full_ && !moved_) {
            moved_ = tdr_;
            tdr_full_ = false;
            status_ |= scsr::kTdre;
            return;
        }
        // A tick that does not end the current bit changes nothing.
        if (tick != frame_tick_ + 16 * static_cast<std::uint64_t>(bit_ + 1))
            return;
        ++bit_;
        if (bit_ < frame_.count) {
            txd_.drive(clock_.time_of(tick), (frame_.bits >> bit_) & 1);
            return;
        }
        // The frame has ended. The same tick goes on to choose what follows, so frames run back to
        // back without a gap.
        active_ = false;
    }
    // A bit boundary with the shifter empty: what goes out next?
    const bool te = sccr2_ & sccr2::kTe;
    const Cycles t = clock_.time_of(tick);
    // With TE off, the line returns to mark and TC is set.
    if (!te) {
        txd_.drive(t, true);
        status_ |= scsr::kTc;
        return;
    }
    const int n = frame_bits();
    if (preamble_) {
        preamble_ = false;
        // The preamble is an all-ones frame of n bits, one idle character.
        start_frame(tick, Frame{(1u << n) - 1, n, false, 0xFF});
        return;
    }
    if (break_ || (sccr2_ & sccr2::kSbk)) {
        break_ = false;
        last_was_break_ = true;
        // A break frame is n zero bits. It repeats at each boundary while SBK stays set.
        start_frame(tick, Frame{0, n, false, 0});
        return;
    }
    if (last_was_break_) { // at least one mark so that the next start bit shows
        last_was_break_ = false;
        // A one-bit mark frame.
        start_frame(tick, Frame{1, 1, false, 0xFF});
        return;
    }
    // Checked before TDR because `moved_` was taken from TDR earlier.
    if (moved_) {
        const std::uint16_t v = *moved_;
        moved_.reset();
        start_frame(tick, data_frame(v));
        return;
    }
    if (tdr_full_) {
        tdr_full_ = false;
        status_ |= scsr::kTdre;
        start_frame(tick, data_frame(tdr_));
        return;
    }
    // Nothing left to send: mark on the line and TC set.
    txd_.drive(t, true);
    status_ |= scsr::kTc;
}

void Sci::receive(const ReceivedFrame& f) {
    idle_armed_ = true;
    // Each received frame re-arms the idle check for one frame time after the frame's time, at the
    // current bit time.
    idle_due_ = f.time + bit_time() * static_cast<Cycles>(frame_bits());
    // `on_received` is called even when RE is off.
    if (on_received)
        on_received(f);
    if (!(sccr2_ & sccr2::kRe))
        return;
    if (status_ & scsr::kRdrf) {
        status_ |= scsr::kOr; // the new character is lost; RDR keeps the old one
        return;
    }
    rdr_ = f.data;
    // NF and FE are replaced by those of the new frame, not accumulated.
    status_ =
        static_cast<std::uint8_t>((status_ & ~(scsr::kNf | scsr::kFe)) | scsr::kRdrf |
                                  (f.noise ? scsr::kNf : 0) | (f.framing_error ? scsr::kFe : 0));
}

void Sci::sync(Cycles now) {
    // Handles each due transmitter tick in order until the next one lies after `now`.
    for (;;) {
        const auto tick = next_tx_tick();
        if (!tick || clock_.time_of(*tick) > now)
            break;
        tx_tick(*tick);
    }
    receiver_.run_until(now, [this](const ReceivedFrame& f) { receive(f); });
    // IDLE is raised only if the receiver is not inside a frame and has nothing due before the
    // idle deadline. The arm is dropped even when RE is off.
    if (idle_armed_ && !receiver_.in_frame() && now >= idle_due_ &&
        receiver_.next_event() > idle_due_) {
        idle_armed_ = false;
        if (sccr2_ & sccr2::kRe)
            status_ |= scsr::kIdle;
    }
    if (!active_)
        done_tick_ = std::max(done_tick_, clock_.tick_at_or_after(now + 1) - 1);
}

Cycles Sci::next_event() const {
    // The earliest of the receiver's next event, the next transmitter tick's time and the idle
    // deadline.
    Cycles next = receiver_.next_event();
    if (const auto tick = next_tx_tick())
        next = std::min(next, clock_.time_of(*tick));
    if (idle_armed_)
        next = std::min(next, idle_due_);
    return next;
}

} // namespace board
