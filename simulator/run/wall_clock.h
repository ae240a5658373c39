// The wall clock a paced run keeps step with, and its way of sleeping: until a time, or until
// the host sends or a signal comes, whichever is first. Tests put a clock of their own here.
#pragma once

#include <chrono>
#include <poll.h>
#include <span>
#include <sys/prctl.h>

namespace run {

class WallClock {
  public:
    using Clock = std::chrono::steady_clock;

    virtual ~WallClock() = default;
    virtual Clock::time_point now() = 0;
    // Returns at `due` at the latest, earlier when one of `fds` becomes readable.
    virtual void wait(Clock::time_point due, std::span<pollfd> fds) = 0;
};

class SystemWallClock : public WallClock {
  public:
    SystemWallClock() {
        // The default slack of 50 us would make every byte to the host late by up to that.
        prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    }

    Clock::time_point now() override { return Clock::now(); }
    void wait(Clock::time_point due, std::span<pollfd> fds) override {
        const auto ahead = due - Clock::now();
        if (ahead <= Clock::duration::zero())
            return;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(ahead).count();
        const timespec timeout{static_cast<time_t>(ns / 1'000'000'000),
                               static_cast<long>(ns % 1'000'000'000)};
        ppoll(fds.data(), fds.size(), &timeout, nullptr);
    }
};

} // namespace run
