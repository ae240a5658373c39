/*
 * Uses the terminal as the host end of the serial line: stdin is made uncooked and unechoed for
 * the run and polled without blocking, and stdout takes the board's bytes.
 */
#include "console_port.h"

#include <poll.h>
#include <unistd.h>

namespace serial {

ConsolePort::ConsolePort() {
    // Keys go to the board as typed, without the terminal's echo; Ctrl-C still ends.
    if (isatty(0) && tcgetattr(0, &saved_) == 0) {
        termios t = saved_;
        // Without ICANON each key reaches the board as it is pressed, not at the end of a line.
        t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        restore_ = tcsetattr(0, TCSANOW, &t) == 0;
    }
}

ConsolePort::~ConsolePort() {
    if (restore_)
        tcsetattr(0, TCSANOW, &saved_);
}

void ConsolePort::read(std::vector<std::uint8_t>& out) {
    while (!eof_) {
        pollfd p{0, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP)))
            return;
        std::uint8_t buffer[256];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        // End of input or a read error stops all further reads, and wait_fd then returns -1.
        if (n <= 0) {
            eof_ = true;
            return;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
}

void ConsolePort::write(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

} // namespace serial
