/*
 * Blocks SIGINT, SIGTERM and SIGUSR1 and reads them from a nonblocking signalfd instead, so the
 * default action never ends the process. The destructor closes the descriptor and unblocks the
 * signals.
 */
#include "signal_watch.h"

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace run {

namespace {
sigset_t watched() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}
} // namespace

SignalWatch::SignalWatch() {
    const sigset_t set = watched();
    sigprocmask(SIG_BLOCK, &set, nullptr);
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

SignalWatch::~SignalWatch() {
    if (fd_ >= 0)
        close(fd_);
    const sigset_t set = watched();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

SignalWatch::Event SignalWatch::poll() {
    signalfd_siginfo info{};
    Event event = Event::none;
    // Drains everything pending; SIGINT or SIGTERM gives end and outranks any SIGUSR1 reset.
    while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        if (info.ssi_signo == SIGUSR1 && event == Event::none)
            event = Event::reset;
        else if (info.ssi_signo != SIGUSR1)
            event = Event::end;
    }
    return event;
}

} // namespace run
