// One run of korvena-sim: the machine, its serial link and the host port, paced to the wall
// clock, until a stop condition or a signal ends it.
#pragma once

#include "flash_file.h"
#include "link/host_port.h"
#include "link/serial_link.h"
#include "machine.h"
#include "options.h"
#include "signal_watch.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace run {

class Session {
  public:
    // Throws std::runtime_error (naming the file) when a file option cannot be used.
    explicit Session(const Options& options);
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
    void finish();

    Options options_;
    Machine machine_;
    std::optional<FlashFile> flash_file_;
    std::unique_ptr<serial::HostPort> port_;
    std::unique_ptr<serial::SerialLink> link_;
    SignalWatch signals_;
    std::unique_ptr<std::FILE, FileCloser> trace_;
    bool stop_ = false;
    std::chrono::steady_clock::time_point wall_start_;
    board::Cycles cycles_start_ = 0;
    std::chrono::steady_clock::time_point last_save_;
};

} // namespace run
