// The wall clock a paced run keeps step with, and its way of sleeping: until a time, or until
// the host sends or a signal comes, whichever is first. Tests put a clock of their own here.
#pragma once

#include <chrono>
#include <poll.h>
#include <span>

namespace run {

class WallClock {
  public:
    using Clock = std::chrono::steady_clock;

    virtual ~WallClock() = default;
    virtual Clock::time_point now() = 0;
    // Returns at `due` at the latest, earlier when one of `fds` becomes readable. `exact`: a
    // byte for the host is due then, so waking late delays the host.
    virtual void wait(Clock::time_point due, std::span<pollfd> fds, bool exact) = 0;
};

class SystemWallClock : public WallClock {
  public:
    SystemWallClock();

    Clock::time_point now() override { return Clock::now(); }
    void wait(Clock::time_point due, std::span<pollfd> fds, bool exact) override;
};

} // namespace run
