#include "serial_link.h"

namespace serial {

namespace {
constexpr std::uint8_t kNoiseBit = 0x01; // a single bit flipped on the line
}

SerialLink::SerialLink(board::Board& board, HostPort& port, LineFaults faults)
    : board_(board), port_(port), host_(board.rxd(), board.txd()), faults_(faults) {
    board_.sci().on_received = [this](const board::ReceivedFrame&) { ++board_received_; };
    board_.sci().on_sent = [this](std::uint8_t byte) { sent_.push_back(byte); };
}

void SerialLink::service() {
    const board::Cycles now = board_.now();
    // The host sets its rate before it sends at that rate.
    if (const auto rate = port_.host_rate())
        host_.set_rate(*rate, now);
    else
        host_.set_period(board_.sci().bit_time(), 16, now);

    buffer_.clear();
    port_.read(buffer_);
    for (std::uint8_t byte : buffer_) {
        if (faults_.cut && host_sent_ >= *faults_.cut)
            break; // nothing more gets through
        ++host_sent_;
        if (faults_.noise && host_sent_ % *faults_.noise == 0)
            byte ^= kNoiseBit;
        host_.send(byte, now);
    }
    board_.sync();

    buffer_.clear();
    host_.receive(now, buffer_);
    if (!dead() && !buffer_.empty())
        port_.write(buffer_);
}

std::vector<std::uint8_t> SerialLink::take_sent() {
    std::vector<std::uint8_t> out;
    out.swap(sent_);
    return out;
}

} // namespace serial
