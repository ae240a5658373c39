// The serial port driver: the selected port's device, one receive ring per port, and the port's
// whole life from installation to restore.
#pragma once

#include "receive_ring.h"
#include "serial_device.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace morvelin {

class SerialPort {
  public:
    using DeviceFactory = std::function<std::unique_ptr<SerialDevice>(int port)>;

    explicit SerialPort(DeviceFactory factory);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Selects port 1 or 2 and binds its device to its ring; the device is not touched yet.
    void InstallReceiveHandler(int port);
    // Empties both rings and (re)opens the selected port's device at the given line settings.
    void OpenPort(int port, int baud, char parity, int data_bits, int stop_bits);
    void SendByte(std::uint8_t value);
    // The next byte of `port`'s ring into last_received_byte(); false when there is none.
    bool PollByte(int port);
    void DrainInput(int port);
    // Gives the device back as it was found. Runs once; later calls do nothing.
    void RestorePort() noexcept;

    int selected_port() const { return selected_; }
    std::uint8_t last_received_byte() const { return last_received_; }
    const ReceiveRing& ring(int port) const { return rings_[RingIndex(port)]; }

  private:
    static std::size_t RingIndex(int port) { return port == 2 ? 1 : 0; }
    static bool IsPort(int port) { return port == 1 || port == 2; }

    DeviceFactory factory_;
    int selected_ = 0;
    std::unique_ptr<SerialDevice> device_;
    std::array<ReceiveRing, 2> rings_;
    std::uint8_t last_received_ = 0;
    std::mutex restore_mutex_; // the signal watcher may restore while the main flow runs
    bool restored_ = false;
};

} // namespace morvelin
