// A pseudo-terminal for running the terminal backend without a real terminal: the backend gets
// the slave side as its input and output, the test types into and reads from the master side.
#pragma once

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

class PtyPair {
  public:
    PtyPair(int cols, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(cols);
        size.ws_row = static_cast<unsigned short>(rows);
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
            throw std::runtime_error("openpty failed");
        in_ = fdopen(dup(slave_), "r");
        out_ = fdopen(dup(slave_), "w");
        reader_ = std::thread([this] { drain(); });
    }
    ~PtyPair() {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        if (in_)
            std::fclose(in_);
        if (out_)
            std::fclose(out_);
        ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    std::FILE* in() const { return in_; }
    std::FILE* out() const { return out_; }

    void type(const std::string& bytes) {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("write to pty failed");
    }
    void resize(int cols, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(cols);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &size);
    }
    // Everything the backend wrote since the last call: waits for at least one byte, then until
    // nothing more has come for 30 ms (at most two seconds in all).
    std::string take_output() {
        std::size_t last = 0;
        int quiet = 0;
        for (int i = 0; i < 400 && quiet < 6; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::lock_guard lock(mutex_);
            quiet = output_.size() == last && last > 0 ? quiet + 1 : 0;
            last = output_.size();
        }
        std::lock_guard lock(mutex_);
        std::string out;
        out.swap(output_);
        return out;
    }
    // The terminal goes away: output is no longer collected.
    void hang_up() {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        ::close(master_);
        master_ = -1;
    }

  private:
    void drain() {
        char buf[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN))
                continue;
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                std::lock_guard lock(mutex_);
                output_.append(buf, static_cast<std::size_t>(n));
            }
        }
    }

    int master_ = -1, slave_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string output_;
};
