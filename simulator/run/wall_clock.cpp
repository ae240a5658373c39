#include "wall_clock.h"

#include <sys/prctl.h>

namespace run {

namespace {

// How late a sleeping thread may wake up on a busy or virtual machine.
constexpr std::chrono::microseconds kWakeUpLatency{150};

// False when one of `fds` became readable (or a signal came).
bool sleep_until(WallClock::Clock::time_point due, std::span<pollfd> fds) {
    const auto ahead = due - WallClock::Clock::now();
    if (ahead <= WallClock::Clock::duration::zero())
        return true;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(ahead).count();
    const timespec timeout{static_cast<time_t>(ns / 1'000'000'000),
                           static_cast<long>(ns % 1'000'000'000)};
    return ppoll(fds.data(), fds.size(), &timeout, nullptr) == 0;
}

} // namespace

SystemWallClock::SystemWallClock() {
    // The default slack of 50 us would make every byte to the host late by up to that.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
}

void SystemWallClock::wait(Clock::time_point due, std::span<pollfd> fds, bool exact) {
    if (!exact) {
        sleep_until(due, fds);
        return;
    }
    // A byte that wakes the host late stretches every exchange of a download: sleep until just
    // before it is due and watch the clock (and the host) for the rest, at the price of that
    // much CPU per byte.
    if (!sleep_until(due - kWakeUpLatency, fds))
        return;
    while (Clock::now() < due) {
        const timespec at_once{0, 0};
        if (ppoll(fds.data(), fds.size(), &at_once, nullptr) != 0)
            return;
    }
}

} // namespace run
