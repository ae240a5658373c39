// The host computer's UART at the far end of the board's serial line, at the rate the host
// chose: its bytes go out as frames back to back, and its receiver (16 samples a bit, start
// bit validated at its middle, data bits sampled at their middles) turns the board's TxD
// levels into the bytes the host reads, whatever rate the board used.
#pragma once

#include "board/sample_clock.h"
#include "board/serial_line.h"
#include "board/sim_time.h"
#include "board/uart_receiver.h"

#include <cstdint>
#include <vector>

namespace serial {

using board::Cycles;

class HostUart {
  public:
    // to_board is the board's RxD, from_board its TxD.
    HostUart(board::SerialLine& to_board, board::SerialLine& from_board);

    // Bit time = 16 * num / den E cycles; a rate of 0 baud leaves the line silent.
    void set_rate(unsigned baud, Cycles now);
    void set_period(std::uint64_t num, std::uint64_t den, Cycles now);
    unsigned rate() const { return baud_; }

    // Queue one frame (8N1) after the ones already on the line.
    void send(std::uint8_t byte, Cycles now);
    // Time the last queued frame has left the host.
    Cycles sending_until() const { return tx_free_; }
    // Bytes the receiver has completed up to now.
    void receive(Cycles now, std::vector<std::uint8_t>& out);
    // When the receiver next completes a byte, as far as the line shows yet (kNever: none).
    Cycles next_delivery() const;
    // Every frame the receiver completes, framing errors included.
    std::uint64_t frames_received() const { return frames_; }

  private:
    board::SerialLine& to_board_;
    board::SerialLine& from_board_;
    board::SampleClock clock_;
    board::UartReceiver receiver_;
    std::uint64_t num_ = 0, den_ = 1;
    unsigned baud_ = 0;
    Cycles tx_free_ = 0;
    std::uint64_t frames_ = 0;
};

} // namespace serial
