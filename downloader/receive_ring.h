// One port's receive ring: 4097 byte slots. The receiver alone writes the slots and the write
// position, publishing the position after the slot; the main flow alone moves the read position.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace morvelin {

class ReceiveRing {
  public:
    static constexpr int kLastSlot = 4096;

    // The receiver's side.
    void Put(std::uint8_t byte);

    // The main flow's side: the next byte, false when the ring is empty.
    bool Take(std::uint8_t& byte);
    // Both positions to 0; only while no receiver runs.
    void Reset();
    // Returns once a byte is waiting or `limit` has passed.
    void WaitForData(std::chrono::milliseconds limit) const;
    // How WaitForData fills the ring from a device that receives when asked (see
    // SerialDevice::Receive); false: it did not wait. Set while no one waits.
    using Feeder = std::function<bool(std::chrono::milliseconds limit)>;
    void SetFeeder(Feeder feeder) { feeder_ = std::move(feeder); }

  private:
    std::array<std::atomic<std::uint8_t>, kLastSlot + 1> slots_{};
    std::atomic<int> write_{0};
    std::atomic<int> read_{0}; // atomic only so that WaitForData's predicate may read it
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    Feeder feeder_;
};

} // namespace morvelin
