// The board's serial line between its SCI and the host port: the host's UART model in the
// middle, fed from and draining into the port, with the injected line faults.
#pragma once

#include "board/board.h"
#include "host_port.h"
#include "host_uart.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace serial {

struct LineFaults {
    std::optional<std::uint64_t> cut;   // the line dies once the board has received this many
    std::optional<std::uint64_t> noise; // every Nth host byte arrives corrupted
};

class SerialLink {
  public:
    SerialLink(board::Board& board, HostPort& port, LineFaults faults);

    // Move bytes both ways up to the board's present time; what the host has written starts
    // on the line now.
    void service();
    // When the host's UART next completes a byte from the board, as far as the line shows
    // yet (kNever: none on its way).
    board::Cycles next_delivery() const { return host_.next_delivery(); }
    // Data bytes the board has started to send since the last call (for --echo).
    std::vector<std::uint8_t> take_sent();
    std::uint64_t board_received() const { return board_received_; }
    HostUart& host() { return host_; }

  private:
    bool dead() const { return faults_.cut && board_received_ >= *faults_.cut; }

    board::Board& board_;
    HostPort& port_;
    HostUart host_;
    LineFaults faults_;
    std::uint64_t host_sent_ = 0;
    std::uint64_t board_received_ = 0;
    std::vector<std::uint8_t> sent_;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint8_t> received_; // by the host, not yet handed to the port
};

} // namespace serial
