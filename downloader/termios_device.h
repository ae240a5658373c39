// A serial device through termios: raw 8-bit line, no flow control, DTR and RTS raised. It
// receives when the port looks for a byte or waits for one; until then the kernel's buffer
// holds what arrives, as the UART's receive interrupt would have put it into the ring.
#pragma once

#include "serial_device.h"

#include <mutex>
#include <optional>
#include <string>
#include <termios.h>

namespace morvelin {

// The device path for COM1 or COM2: $MORVELIN_COM1 / $MORVELIN_COM2, else /dev/ttyS0 / ttyS1.
std::string DevicePathForPort(int port);

class TermiosDevice : public SerialDevice {
  public:
    explicit TermiosDevice(std::string path);
    ~TermiosDevice() override;
    TermiosDevice(const TermiosDevice&) = delete;
    TermiosDevice& operator=(const TermiosDevice&) = delete;

    void Configure(const LineSettings& settings) override;
    void StartReceiving(ByteHandler handler) override;
    void StopReceiving() override;
    bool Receive(std::chrono::milliseconds limit) override;
    void Send(std::uint8_t byte) override;
    void Restore() noexcept override;

  private:
    bool Open();

    // The signal watcher may restore while the main flow re-opens the line.
    std::mutex lifecycle_mutex_;

    std::string path_;
    int fd_ = -1;
    bool open_failed_ = false;
    std::optional<termios> found_;
    ByteHandler handler_;
};

} // namespace morvelin
