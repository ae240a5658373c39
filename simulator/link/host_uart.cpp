/*
 * Models the host's UART on a fractional bit clock: set_rate or set_period fixes the bit time,
 * send lays each byte's ten levels on the board's RxD in advance, and receive decodes the board's
 * TxD. A num_ of 0 means no rate and silences both directions.
 */
#include "host_uart.h"

#include <algorithm>

namespace serial {

namespace {
constexpr std::uint64_t kSixteenthsPerSecond = board::kEClockHz / 16; // 16x clock at 1 baud
}

HostUart::HostUart(board::SerialLine& to_board, board::SerialLine& from_board)
    : to_board_(to_board), from_board_(from_board), clock_(0, 1, 1),
      receiver_(from_board, clock_, board::SamplingRule::middle_sample) {}

void HostUart::set_rate(unsigned baud, Cycles now) {
    if (baud != 0)
        set_period(kSixteenthsPerSecond, baud, now);
    else
        num_ = 0;
    baud_ = baud;
}

void HostUart::set_period(std::uint64_t num, std::uint64_t den, Cycles now) {
    if (num == num_ && den == den_)
        return;
    if (num_ == 0) {
        clock_.restart(0, num, den); // the host's clock has been running all along
        receiver_.restart(now);      // what went before passed unseen
    } else
        clock_.change_period(now, num, den);
    num_ = num;
    den_ = den;
    // With SerialLink's (bit_time, 16) this gives the E clock rate divided by bit_time; set_rate
    // then overwrites it with the exact rate it was asked for.
    baud_ = static_cast<unsigned>(kSixteenthsPerSecond * den / num);
}

void HostUart::send(std::uint8_t byte, Cycles now) {
    if (num_ == 0)
        return;
    const Cycles start = std::max(now, tx_free_);
    // Bit 0 is the start bit (0), bits 1 to 8 are the data LSB first, and bit 9 is the stop bit
    // (1), so 0x41 gives 0x282.
    const std::uint32_t bits = (static_cast<std::uint32_t>(byte) << 1) | 0x200; // start, stop
    for (std::uint64_t i = 0; i < 10; ++i)
        to_board_.drive(start + i * 16 * num_ / den_, (bits >> i) & 1);
    tx_free_ = start + 10 * 16 * num_ / den_;
    to_board_.drive(tx_free_, true);
}

Cycles HostUart::next_delivery() const {
    return num_ == 0 ? board::kNever : receiver_.frame_end();
}

void HostUart::receive(Cycles now, std::vector<std::uint8_t>& out) {
    if (num_ == 0) { // no rate: the levels pass unseen
        from_board_.level_at(now);
        return;
    }
    receiver_.run_until(now, [&](const board::ReceivedFrame& f) {
        ++frames_;
        out.push_back(static_cast<std::uint8_t>(f.data));
    });
}

} // namespace serial
