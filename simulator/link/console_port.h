// The serial port as the simulator's own stdin and stdout, so that a board program can be
// used as a console program. The host side keeps to the board's rate.
#pragma once

#include "host_port.h"

#include <termios.h>

namespace serial {

class ConsolePort : public HostPort {
  public:
    ConsolePort();
    ~ConsolePort() override;
    ConsolePort(const ConsolePort&) = delete;
    ConsolePort& operator=(const ConsolePort&) = delete;

    void read(std::vector<std::uint8_t>& out) override;
    void write(std::span<const std::uint8_t> bytes) override;
    std::optional<unsigned> host_rate() override { return std::nullopt; }
    bool opened() override { return false; }
    bool is_open() override { return true; }
    int wait_fd() override { return eof_ ? -1 : 0; }

  private:
    bool eof_ = false;
    bool restore_ = false;
    termios saved_{};
};

} // namespace serial
