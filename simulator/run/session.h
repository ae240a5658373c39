// One run of korvena-sim: the machine, its serial link and the host port, paced to the wall
// clock, until a stop condition or a signal ends it. When paced, simulated time never runs
// ahead of the wall clock: a host byte starts on the line at the simulated time of the
// moment it is read, and the run sleeps until the host's UART completes the next byte from
// the board, so that it reaches the host when its stop bit ends.
#pragma once

#include "flash_file.h"
#include "link/host_port.h"
#include "link/serial_link.h"
#include "machine.h"
#include "options.h"
#include "signal_watch.h"
#include "wall_clock.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace run {

class Session {
  public:
    // Throws std::runtime_error (naming the file) when a file option cannot be used.
    explicit Session(const Options& options);
    // With a host port and a wall clock of the caller's (the clock must outlive the session).
    Session(const Options& options, std::unique_ptr<serial::HostPort> port, WallClock& clock);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs to the end; returns the exit status.
    int run();

  private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    bool run_slice(board::Cycles end);
    void trace_step(board::Cycles before, std::uint16_t pc);
    void service();
    void pace();
    // Simulated time at wall time t, and the wall time simulated time c is due at.
    board::Cycles cycles_at(WallClock::Clock::time_point t) const;
    WallClock::Clock::time_point due_at(board::Cycles c) const;
    // Where the next slice ends.
    board::Cycles slice_end();
    // Simulated time between two looks at the board when nothing else is due.
    board::Cycles idle_step() const;
    void finish();

    Options options_;
    SystemWallClock system_clock_;
    WallClock* clock_;
    Machine machine_;
    std::optional<FlashFile> flash_file_;
    std::unique_ptr<serial::HostPort> port_;
    std::unique_ptr<serial::SerialLink> link_;
    SignalWatch signals_;
    std::unique_ptr<std::FILE, FileCloser> trace_;
    bool stop_ = false;
    WallClock::Clock::time_point wall_start_;
    board::Cycles cycles_start_ = 0;
    board::Cycles waited_for_ = 0; // what the last sleep waited for
    WallClock::Clock::time_point last_save_;
};

} // namespace run
