// Where the host's side of the serial line ends: a pseudo-terminal, or the simulator's own
// stdin and stdout.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace serial {

class HostPort {
  public:
    virtual ~HostPort() = default;

    // Bytes the host has written since the last call.
    virtual void read(std::vector<std::uint8_t>& out) = 0;
    // Bytes for the host; dropped while no host has the port open.
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
    // The rate the host set, in baud (0: none, the line is silent); no value when the host
    // always runs at the board's own rate.
    virtual std::optional<unsigned> host_rate() = 0;
    // True once for each time a host has opened the port since the last call.
    virtual bool opened() = 0;
    virtual bool is_open() = 0;
    // At the end of a run: give the host a moment to read what is still on its way.
    virtual void finish() {}
    // A descriptor that becomes readable when the host sends, or -1.
    virtual int wait_fd() = 0;
};

} // namespace serial
