#include "serial_link.h"

namespace serial {

namespace {
constexpr std::uint8_t kNoiseBit = 0x01; // a single bit flipped on the line
}

SerialLink::SerialLink(board::Board& board, HostPort& port, LineFaults faults)
    : board_(board), port_(port), host_(board.rxd(), board.txd()), faults_(faults) {
    board::Sci& sci = board_.sci();
    sci.on_received = [this](const board::ReceivedFrame&) { ++board_received_; };
    sci.on_sent = [this](std::uint8_t byte) { sent_.push_back(byte); };
    if (!port_.host_rate()) {
        // A host that keeps to the board's rate changes with it, at the same moment.
        host_.set_period(sci.bit_time(), 16, 0);
        sci.on_baud = [this](board::Cycles now) {
            host_.receive(now, received_);
            host_.set_period(board_.sci().bit_time(), 16, now);
        };
    }
}

void SerialLink::service() {
    const board::Cycles now = board_.now();
    // The board's levels up to now, at the rate the host had until now.
    host_.receive(now, received_);

    buffer_.clear();
    port_.read(buffer_);
    // The host sets its rate before it sends; bytes it wrote just before a change would leave
    // its UART at the new rate too.
    if (const auto rate = port_.host_rate())
        host_.set_rate(*rate, now);
    for (std::uint8_t byte : buffer_) {
        if (faults_.cut && host_sent_ >= *faults_.cut)
            break; // nothing more gets through
        ++host_sent_;
        if (faults_.noise && host_sent_ % *faults_.noise == 0)
            byte ^= kNoiseBit;
        host_.send(byte, now);
    }
    board_.sync();

    if (!dead() && !received_.empty())
        port_.write(received_);
    received_.clear();
}

std::vector<std::uint8_t> SerialLink::take_sent() {
    std::vector<std::uint8_t> out;
    out.swap(sent_);
    return out;
}

} // namespace serial
