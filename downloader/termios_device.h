// A serial device through termios: raw 8-bit line, no flow control, DTR and RTS raised; a
// receiver thread stands for the UART's receive interrupt.
#pragma once

#include "serial_device.h"

#include <mutex>
#include <optional>
#include <string>
#include <termios.h>
#include <thread>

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
    void Send(std::uint8_t byte) override;
    void Restore() noexcept override;

  private:
    bool Open();
    void Receive(const ByteHandler& handler) const;
    void StopReceiver();

    // The signal watcher may restore while the main flow re-opens the line.
    std::mutex lifecycle_mutex_;

    std::string path_;
    int fd_ = -1;
    bool open_failed_ = false;
    std::optional<termios> found_;
    int stop_read_ = -1; // the receiver leaves when this pipe turns readable
    int stop_write_ = -1;
    std::thread receiver_;
};

} // namespace morvelin
