// A serial line as the port driver uses it; the real one is a termios device, tests use a
// scripted board.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace morvelin {

struct LineSettings {
    int baud;
    char parity; // N, O, E, M or S, either case
    int data_bits;
    int stop_bits;
};

class SerialDevice {
  public:
    using ByteHandler = std::function<void(std::uint8_t)>;

    virtual ~SerialDevice() = default;

    // Opens the device on first use (keeping the state it was found in) and sets the line.
    virtual void Configure(const LineSettings& settings) = 0;
    // Received bytes go to `handler`, from one receiver context, until StopReceiving.
    virtual void StartReceiving(ByteHandler handler) = 0;
    virtual void StopReceiving() = 0;
    // For a device that receives when asked rather than on its own: hands what has arrived to
    // the handler, waiting up to `limit` for it. False when it waited for nothing (a device
    // with a receiver of its own, or one that is closed or hung up).
    virtual bool Receive(std::chrono::milliseconds /*limit*/) { return false; }
    // Waits until the device has taken the byte.
    virtual void Send(std::uint8_t byte) = 0;
    // The state it was found in, DTR and RTS dropped, closed.
    virtual void Restore() noexcept = 0;
};

} // namespace morvelin
