// Test helpers: korvena-sim as a child process, and a host on its pseudo-terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace simtest {

// okra on SOURCE (written as NAME.asm in DIR): the path of the .s19 it wrote.
std::filesystem::path assemble(const std::filesystem::path& dir, const std::string& name,
                               const std::string& source);
// The data bytes of an S-record file by address.
std::vector<std::pair<std::uint16_t, std::uint8_t>> s1_bytes(const std::filesystem::path& s19);

// A scratch directory removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// korvena-sim with the given arguments, stdout and stderr into a log file; ended with
// SIGTERM (then SIGKILL) at the latest when the object goes.
class SimProcess {
  public:
    SimProcess(const std::vector<std::string>& args, const std::filesystem::path& log);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    void signal(int sig);
    // The exit status once it has ended within the time, else nothing.
    std::optional<int> wait(std::chrono::milliseconds limit);
    bool running();
    std::string output() const;

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path log_;
};

// The host end: opens the link (waiting for it to appear), raw 8N1 at a rate.
class HostTerminal {
  public:
    HostTerminal(const std::filesystem::path& link, unsigned baud);
    ~HostTerminal();
    HostTerminal(const HostTerminal&) = delete;
    HostTerminal& operator=(const HostTerminal&) = delete;

    void set_rate(unsigned baud);
    void send(std::uint8_t byte);
    // The next byte within the time, or nothing.
    std::optional<std::uint8_t> receive(std::chrono::milliseconds limit);
    // Everything that arrives within the time.
    std::vector<std::uint8_t> drain(std::chrono::milliseconds time);
    void close();

  private:
    int fd_ = -1;
};

} // namespace simtest
