#include "receive_ring.h"

namespace morvelin {

void ReceiveRing::Put(std::uint8_t byte) {
    int position = write_.load(std::memory_order_relaxed);
    if (position > kLastSlot) {
        position = 0;
    }
    slots_[static_cast<std::size_t>(position)].store(byte, std::memory_order_relaxed);
    write_.store(position + 1, std::memory_order_release);
    {
        // Taking the lock orders this wake-up after a waiter's check of the positions.
        std::lock_guard lock(mutex_);
    }
    arrived_.notify_all();
}

bool ReceiveRing::Take(std::uint8_t& byte) {
    int position = read_.load(std::memory_order_relaxed);
    if (position == write_.load(std::memory_order_acquire)) {
        return false;
    }
    if (position > kLastSlot) {
        position = 0;
    }
    byte = slots_[static_cast<std::size_t>(position)].load(std::memory_order_relaxed);
    read_.store(position + 1, std::memory_order_relaxed);
    return true;
}

void ReceiveRing::Reset() {
    write_.store(0, std::memory_order_release);
    read_.store(0, std::memory_order_relaxed);
}

void ReceiveRing::WaitForData(std::chrono::milliseconds limit) const {
    if (write_.load(std::memory_order_acquire) != read_.load(std::memory_order_relaxed))
        return;
    // Waiting in the device itself saves a hand-over from another thread per byte.
    if (feeder_ && feeder_(limit))
        return;
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, limit, [this] {
        return write_.load(std::memory_order_acquire) != read_.load(std::memory_order_relaxed);
    });
}

} // namespace morvelin
