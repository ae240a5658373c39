/*
 * Holds at most one serial device, created for the port chosen by InstallReceiveHandler, and one
 * receive ring per port. OpenPort stops any running receiver, empties every ring and, for the
 * selected port only, configures the device and sends its bytes into that port's ring. PollByte
 * moves the next byte into last_received_, asking a receive-when-asked device once with no wait
 * when the ring is empty.
 */
#include "serial_port.h"

namespace morvelin {

SerialPort::SerialPort(DeviceFactory factory) : factory_(std::move(factory)) {}

SerialPort::~SerialPort() {
    RestorePort();
}

void SerialPort::InstallReceiveHandler(int port) {
    selected_ = port;
    if (IsPort(port) && !device_) {
        device_ = factory_(port);
    }
}

void SerialPort::OpenPort(int port, int baud, char parity, int data_bits, int stop_bits) {
    if (device_) {
        device_->StopReceiving();
    }
    for (ReceiveRing& ring : rings_) {
        ring.Reset();
    }
    if (!device_ || !IsPort(port) || port != selected_) {
        return;
    }
    device_->Configure({baud, parity, data_bits, stop_bits});
    ReceiveRing& ring = rings_[RingIndex(port)];
    device_->StartReceiving([&ring](std::uint8_t byte) { ring.Put(byte); });
    ring.SetFeeder([device = device_.get()](std::chrono::milliseconds limit) {
        return device->Receive(limit);
    });
}

void SerialPort::SendByte(std::uint8_t value) {
    if (device_) {
        device_->Send(value);
    }
}

bool SerialPort::PollByte(int port) {
    if (!IsPort(port)) {
        return false;
    }
    ReceiveRing& ring = rings_[RingIndex(port)];
    if (ring.Take(last_received_)) {
        return true;
    }
    if (device_ && port == selected_ && device_->Receive(std::chrono::milliseconds(0))) {
        return ring.Take(last_received_);
    }
    return false;
}

void SerialPort::DrainInput(int port) {
    while (PollByte(port)) {
    }
}

void SerialPort::RestorePort() noexcept {
    std::lock_guard lock(restore_mutex_);
    // Only the first call restores; the lock lets the termination hook and the main flow both call
    // it without restoring twice.
    if (restored_) {
        return;
    }
    restored_ = true;
    if (device_) {
        device_->Restore();
    }
}

} // namespace morvelin
