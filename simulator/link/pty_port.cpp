#include "pty_port.h"

#include "baud_rates.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace serial {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

constexpr std::size_t kMaxPending = 64 * 1024;

} // namespace

PtyPort::PtyPort(const std::filesystem::path& link) : link_(link) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        fail("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        close(master_);
        fail("pseudo-terminal");
    }
    slave_ = ptsname(master_);

    // Raw 8N1 at 9600 until the host says otherwise. Opening and closing the slave once
    // also makes the master report a hang-up until a host opens it.
    const int slave = open(slave_.c_str(), O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios t{};
        if (tcgetattr(slave, &t) == 0) {
            cfmakeraw(&t);
            cfsetispeed(&t, B9600);
            cfsetospeed(&t, B9600);
            tcsetattr(slave, TCSANOW, &t);
        }
        close(slave);
    }

    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(link_, ec)))
        std::filesystem::remove(link_, ec);
    std::filesystem::create_symlink(slave_, link_, ec);
    if (ec) {
        close(master_);
        throw std::runtime_error(link_.string() + ": " + ec.message());
    }
}

PtyPort::~PtyPort() {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(link_, ec)) &&
        std::filesystem::read_symlink(link_, ec) == slave_)
        std::filesystem::remove(link_, ec);
    close(master_);
}

bool PtyPort::is_open() {
    pollfd p{master_, 0, 0};
    poll(&p, 1, 0);
    return !(p.revents & POLLHUP);
}

bool PtyPort::opened() {
    const bool open_now = is_open();
    const bool fresh = open_now && !was_open_;
    if (was_open_ && !open_now)
        tcflush(master_, TCIFLUSH); // what a vanished host wrote never reaches a new one
    was_open_ = open_now;
    if (fresh)
        pending_.clear(); // what was meant for the last host

    return fresh;
}

int PtyPort::wait_fd() {
    return was_open_ ? master_ : -1; // while closed the master reports a hang-up at once
}

void PtyPort::read(std::vector<std::uint8_t>& out) {
    std::uint8_t buffer[512];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            return; // EAGAIN, or EIO while no host has the port open
        if (was_open_)
            out.insert(out.end(), buffer, buffer + n);
    }
}

void PtyPort::flush_pending() {
    while (!pending_.empty()) {
        std::uint8_t buffer[512];
        std::size_t n = 0;
        while (n < sizeof buffer && n < pending_.size()) {
            buffer[n] = pending_[n];
            ++n;
        }
        const ssize_t done = ::write(master_, buffer, n);
        if (done <= 0)
            return;
        pending_.erase(pending_.begin(), pending_.begin() + done);
    }
}

void PtyPort::write(std::span<const std::uint8_t> bytes) {
    if (!was_open_)
        return; // nobody listening: the bytes are lost, as on a real line
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    while (pending_.size() > kMaxPending)
        pending_.pop_front();
    flush_pending();
}

void PtyPort::finish() {
    // Closing the master throws away what the host has not read yet: wait for the host.
    if (!is_open())
        return;
    const int slave = open(slave_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (slave < 0)
        return;
    // The kernel hands written bytes to the slave's queue a little later: let it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        flush_pending();
        int unread = 0;
        if (ioctl(slave, FIONREAD, &unread) != 0 || (unread == 0 && pending_.empty()))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(slave);
}

std::optional<unsigned> PtyPort::host_rate() {
    termios t{};
    if (tcgetattr(master_, &t) != 0)
        return 0;
    const unsigned out = baud_of(cfgetospeed(&t));
    return out != 0 ? out : baud_of(cfgetispeed(&t));
}

} // namespace serial
