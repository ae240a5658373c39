// The time source of the reply wait and of the settle delays.
#pragma once

#include <chrono>

namespace morvelin {

class ReceiveRing;

class Clock {
  public:
    virtual ~Clock() = default;
    // The time of day's hundredths of a second, 0 to 99.
    virtual int Hundredths() = 0;
    virtual void Delay(std::chrono::milliseconds duration) = 0;
    // Between two polls of the reply wait: sleeps until `ring` holds a byte or a short while
    // has passed, so that waiting never spins a core.
    virtual void Idle(const ReceiveRing& ring) = 0;
};

class SystemClock : public Clock {
  public:
    int Hundredths() override;
    void Delay(std::chrono::milliseconds duration) override;
    void Idle(const ReceiveRing& ring) override;
};

} // namespace morvelin
