#include "clock.h"
#include "receive_ring.h"

#include <thread>

namespace morvelin {
namespace {

// Short against the 10 ms resolution of the hundredths, so that no phase change is missed.
constexpr std::chrono::milliseconds kIdleSlice{4};

} // namespace

int SystemClock::Hundredths() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    return static_cast<int>((ms % 1000) / 10);
}

void SystemClock::Delay(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

void SystemClock::Idle(const ReceiveRing& ring) {
    ring.WaitForData(kIdleSlice);
}

} // namespace morvelin
