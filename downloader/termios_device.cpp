/*
 * Implements SerialDevice over a termios file descriptor. Configure opens the line when first
 * needed, and after one failed open every later attempt just returns false. The modes found at
 * open are kept so that Restore can put them back, drop DTR and RTS, and close the line. Receive
 * polls without holding the lock, then reads up to 64 bytes and hands each one to the handler from
 * StartReceiving. Because lifecycle_mutex_ is not held during the poll, the signal watcher's
 * Restore can run while the main flow waits.
 */
#include "termios_device.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace morvelin {
namespace {

struct RateCode {
    int baud;
    speed_t speed;
};
// Any other rate falls back to the first row, as the PC's serial service does.
constexpr std::array<RateCode, 8> kRates = {{
    {110, B110},
    {150, B150},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
}};

struct SizeCode {
    int bits;
    tcflag_t flag;
};
constexpr std::array<SizeCode, 4> kSizes = {{{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}}};

struct ParityCode {
    char letter;
    tcflag_t flags;
};
constexpr std::array<ParityCode, 5> kParities = {{
    {'N', 0},
    {'O', PARENB | PARODD},
    {'E', PARENB},
    {'M', PARENB | CMSPAR | PARODD},
    {'S', PARENB | CMSPAR},
}};

speed_t SpeedFor(int baud) {
    for (const RateCode& rate : kRates) {
        if (rate.baud == baud) {
            return rate.speed;
        }
    }
    return kRates.front().speed;
}

tcflag_t SizeFor(int bits) {
    for (const SizeCode& size : kSizes) {
        if (size.bits == bits) {
            return size.flag;
        }
    }
    // Example: 9 data bits matches no row and gives CS5.
    return CS5;
}

tcflag_t ParityFor(char letter) {
    // The letter is matched without regard to case, so 'e' gives PARENB; an unknown letter gives
    // 0, which means no parity.
    const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const ParityCode& parity : kParities) {
        if (parity.letter == upper) {
            return parity.flags;
        }
    }
    return 0;
}

void CloseFd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

} // namespace

std::string DevicePathForPort(int port) {
    // An empty variable counts as unset; any port other than 2 uses COM1's variable and default.
    const char* name = port == 2 ? "MORVELIN_COM2" : "MORVELIN_COM1";
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
        return value;
    }
    return port == 2 ? "/dev/ttyS1" : "/dev/ttyS0";
}

TermiosDevice::TermiosDevice(std::string path) : path_(std::move(path)) {}

TermiosDevice::~TermiosDevice() {
    Restore();
}

bool TermiosDevice::Open() {
    if (fd_ >= 0) {
        return true;
    }
    // A failed open is never retried, so each later Configure returns at once without printing the
    // message again.
    if (open_failed_) {
        return false;
    }
    fd_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        // The screen shows it as the first stage's time-out; this names the cause.
        std::cerr << "morvelin: cannot open serial device " << path_ << ": " << std::strerror(errno)
                  << '\n';
        open_failed_ = true;
        return false;
    }
    // Opened without waiting for carrier; from now on writes wait until the device takes them.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    termios found{};
    // If the modes cannot be read, found_ stays empty and Restore leaves the modes as they are.
    if (tcgetattr(fd_, &found) == 0) {
        found_ = found;
    }
    return true;
}

void TermiosDevice::Configure(const LineSettings& settings) {
    std::lock_guard lock(lifecycle_mutex_);
    if (!Open()) {
        return;
    }
    termios line{};
    tcgetattr(fd_, &line);
    // Raw mode comes first; then the size, stop, parity and hardware-flow bits are cleared so that
    // only the requested ones get set. CLOCAL ignores modem status and CREAD enables receiving.
    // Example: 'E', 7 bits, 2 stop bits gives CS7 | PARENB | CSTOPB.
    cfmakeraw(&line);
    line.c_cflag &= static_cast<tcflag_t>(~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS));
    line.c_cflag |= SizeFor(settings.data_bits) | ParityFor(settings.parity) | CLOCAL | CREAD;
    if (settings.stop_bits == 2) {
        line.c_cflag |= CSTOPB;
    }
    line.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | IXANY));
    // A read waits for at least one byte, and Receive reads only after poll has reported one.
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    cfsetispeed(&line, SpeedFor(settings.baud));
    cfsetospeed(&line, SpeedFor(settings.baud));
    tcsetattr(fd_, TCSANOW, &line);
    // A pseudo-terminal has no modem lines: failure here is expected and harmless.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd_, TIOCMBIS, &lines);
}

void TermiosDevice::StartReceiving(ByteHandler handler) {
    std::lock_guard lock(lifecycle_mutex_);
    handler_ = std::move(handler);
}

void TermiosDevice::StopReceiving() {
    std::lock_guard lock(lifecycle_mutex_);
    handler_ = nullptr;
}

bool TermiosDevice::Receive(std::chrono::milliseconds limit) {
    int fd = -1;
    {
        std::lock_guard lock(lifecycle_mutex_);
        // With no open line or no handler there is nothing to receive into, so it returns false
        // without polling.
        if (fd_ < 0 || !handler_) {
            return false;
        }
        fd = fd_;
    }
    // Not under the lock: the signal watcher must be able to restore the line meanwhile.
    pollfd line = {fd, POLLIN, 0};
    const int ready = poll(&line, 1, static_cast<int>(limit.count()));
    // A time-out or an interrupted poll returns true, the same as a read that got bytes.
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return true;
    }
    std::lock_guard lock(lifecycle_mutex_);
    // fd_ differs from the copied fd when Restore closed the line during the poll, and then the
    // read must not use it.
    if (fd_ != fd || !handler_ || ready < 0 || (line.revents & POLLIN) == 0) {
        return false; // restored, or hung up: the caller waits without spinning
    }
    std::array<std::uint8_t, 64> bytes{};
    const ssize_t got = read(fd_, bytes.data(), bytes.size());
    // Each byte reaches the handler under the lock, so Restore cannot clear handler_ partway
    // through the bytes.
    for (ssize_t i = 0; i < got; ++i) {
        handler_(bytes[static_cast<std::size_t>(i)]);
    }
    // A read of 0 (end of file), or a failure other than EINTR, returns false.
    return got > 0 || (got < 0 && errno == EINTR);
}

void TermiosDevice::Send(std::uint8_t byte) {
    // Nothing is sent before Configure has opened the line.
    if (fd_ < 0) {
        return;
    }
    for (;;) {
        const ssize_t written = write(fd_, &byte, 1);
        if (written == 1) {
            return;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno == EAGAIN) {
            // On EAGAIN it waits without a time limit until the line can take the byte, then tries
            // again.
            pollfd out = {fd_, POLLOUT, 0};
            poll(&out, 1, -1);
            continue;
        }
        return; // a failing line loses the byte; the reply wait then times out
    }
}

void TermiosDevice::Restore() noexcept {
    std::lock_guard lock(lifecycle_mutex_);
    handler_ = nullptr;
    if (fd_ >= 0) {
        if (found_) {
            tcsetattr(fd_, TCSANOW, &*found_);
        }
        // Drops DTR and RTS, which Configure raised with TIOCMBIS.
        int lines = TIOCM_DTR | TIOCM_RTS;
        ioctl(fd_, TIOCMBIC, &lines);
    }
    CloseFd(fd_);
    // found_ is cleared so that a later open saves the modes afresh.
    found_.reset();
}

} // namespace morvelin
