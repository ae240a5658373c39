/*
 * Runs one stored action on the first of these: the hook's destruction, a normal exit through
 * atexit, std::terminate, or one of four signals. Every path goes through RunAction, which moves
 * the action out under a recursive mutex before calling it. So it runs at most once, and a call
 * made from inside the action finds nothing to run.
 */
#include "termination_hook.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace morvelin {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The chained action: run-wide by nature, since signals and std::terminate know no object.
std::recursive_mutex g_mutex;
std::function<void()> g_action;
std::terminate_handler g_previous_terminate = nullptr;

void RunAction() {
    std::lock_guard lock(g_mutex);
    std::function<void()> action = std::move(g_action);
    g_action = nullptr;
    if (action) {
        action();
    }
}

[[noreturn]] void OnTerminate() {
    RunAction();
    if (g_previous_terminate != nullptr) {
        g_previous_terminate();
    }
    std::abort();
}

sigset_t HookedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : kSignals) {
        sigaddset(&set, signal_number);
    }
    return set;
}

void WatchSignals(sigset_t set) {
    int signal_number = 0;
    // sigwait is retried until it returns a signal; because the signals are blocked everywhere
    // else, only this thread takes them.
    while (sigwait(&set, &signal_number) != 0) {
    }
    RunAction();
    // End the way the signal would have ended the process.
    std::signal(signal_number, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal_number);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal_number);
    _exit(128 + signal_number);
}

} // namespace

TerminationHook::TerminationHook(std::function<void()> action) {
    {
        std::lock_guard lock(g_mutex);
        g_action = std::move(action);
    }
    g_previous_terminate = std::set_terminate(OnTerminate);
    std::atexit(RunAction);
    const sigset_t set = HookedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(WatchSignals, set).detach();
}

TerminationHook::~TerminationHook() {
    RunAction();
    std::set_terminate(g_previous_terminate);
}

} // namespace morvelin
