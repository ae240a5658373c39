// SIGINT, SIGTERM and SIGUSR1 as readable events on a descriptor instead of handlers.
#pragma once

namespace run {

class SignalWatch {
  public:
    enum class Event { none, reset, end };

    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // The next pending signal, without waiting.
    Event poll();
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

} // namespace run
