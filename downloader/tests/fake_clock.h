// A clock that moves only when the code under test waits: every idle pass of a reply wait is one
// hundredth, a delay its length. Bytes the board sends late are scheduled on it.
#pragma once

#include "clock.h"

#include <functional>
#include <map>

namespace morvelin::testing {

class FakeClock : public Clock {
  public:
    explicit FakeClock(long start_hundredths = 0) : now_(start_hundredths) {}

    int Hundredths() override { return static_cast<int>(now_ % 100); }
    void Delay(std::chrono::milliseconds duration) override { Advance(duration.count() / 10); }
    void Idle(const ReceiveRing&) override { Advance(1); }

    // Runs `event` when the clock reaches `at` (absolute hundredths).
    void ScheduleAt(long at, std::function<void()> event) { events_.emplace(at, std::move(event)); }
    long now() const { return now_; }

  private:
    void Advance(long hundredths) {
        const long target = now_ + hundredths;
        while (!events_.empty() && events_.begin()->first <= target) {
            auto next = events_.extract(events_.begin());
            now_ = next.key();
            next.mapped()();
        }
        now_ = target;
    }

    long now_;
    std::multimap<long, std::function<void()>> events_;
};

} // namespace morvelin::testing
