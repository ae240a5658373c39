// Chains an action (the port and console restore) into every way the process can end: the
// normal end, std::terminate, and SIGINT / SIGTERM / SIGHUP / SIGQUIT. The action runs once.
//
// Create it before any other thread: the signals are blocked in the creating thread, every
// later thread inherits that, and only the hook's watcher thread takes them.
#pragma once

#include <functional>

namespace morvelin {

class TerminationHook {
  public:
    explicit TerminationHook(std::function<void()> action);
    ~TerminationHook(); // runs the action if it has not run, and unchains it
    TerminationHook(const TerminationHook&) = delete;
    TerminationHook& operator=(const TerminationHook&) = delete;
};

} // namespace morvelin
