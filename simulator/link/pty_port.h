// The board's serial port as a pseudo-terminal, with a symbolic link to its slave side.
#pragma once

#include "host_port.h"

#include <deque>
#include <filesystem>
#include <string>

namespace serial {

class PtyPort : public HostPort {
  public:
    // Throws std::runtime_error naming the path when the link cannot be made.
    explicit PtyPort(const std::filesystem::path& link);
    ~PtyPort() override;
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    void read(std::vector<std::uint8_t>& out) override;
    void write(std::span<const std::uint8_t> bytes) override;
    std::optional<unsigned> host_rate() override;
    bool opened() override;
    bool is_open() override;
    int wait_fd() override;
    void finish() override;

    const std::string& slave_name() const { return slave_; }

  private:
    void flush_pending();

    int master_ = -1;
    std::string slave_;
    std::filesystem::path link_;
    bool was_open_ = false;
    std::deque<std::uint8_t> pending_; // for a host that reads slowly
};

} // namespace serial
