/*
 * Helpers for the tests: a scratch directory, the simulator run as a forked child with its output
 * in a log file, the okra assembler called through the shell with a reader for the S1 records it
 * writes, and a host terminal on the simulator's link. SimProcess keeps the exit status once
 * `wait` has reaped the child, and both `signal` and `running` go through that status.
 * HostTerminal waits for the link path to appear, opens it and puts it in raw mode at 1200 or 9600
 * baud.
 */
#include "sim_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace simtest {

using namespace std::chrono_literals;

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so `pattern` ends up holding the
    // name of the directory it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "korvena-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

SimProcess::SimProcess(const std::vector<std::string>& args, const std::filesystem::path& log)
    : log_(log) {
    std::vector<std::string> argv_store = {KORVENA_SIM_PATH};
    argv_store.insert(argv_store.end(), args.begin(), args.end());
    pid_ = fork();
    // Child side: stdin comes from /dev/null and stdout and stderr go to the log; if execv fails,
    // `_exit(127)` ends the child without running the parent's exit handlers, and `wait` then
    // reports 127.
    if (pid_ == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        // The argv pointers point into `argv_store`'s strings and end with the null entry that
        // execv requires.
        std::vector<char*> argv;
        for (auto& a : argv_store)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
}

SimProcess::~SimProcess() {
    // SIGTERM first, five seconds' grace, then SIGKILL and a second wait so the child gets reaped.
    if (running()) {
        signal(SIGTERM);
        if (!wait(5s)) {
            kill(pid_, SIGKILL);
            wait(5s);
        }
    }
}

void SimProcess::signal(int sig) {
    // Once the status is known the pid has been reaped and could belong to another process, so no
    // signal is sent.
    if (!status_)
        kill(pid_, sig);
}

std::optional<int> SimProcess::wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!status_) {
        int raw = 0;
        const pid_t r = waitpid(pid_, &raw, WNOHANG);
        if (r == pid_) {
            // An exit code, or 128 plus the signal number for a killed child: SIGTERM (15) gives
            // 143.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        // The deadline is checked after one waitpid, so `wait(0ms)` polls exactly once; `running`
        // depends on this.
        if (std::chrono::steady_clock::now() > end)
            break;
        std::this_thread::sleep_for(10ms);
    }
    return status_;
}

bool SimProcess::running() {
    return !wait(0ms).has_value();
}

std::string SimProcess::output() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path assemble(const std::filesystem::path& dir, const std::string& name,
                               const std::string& source) {
    std::ofstream(dir / (name + ".asm")) << source;
    const std::string command =
        "cd '" + dir.string() + "' && '" OKRA_PATH "' " + name + ".asm > " + name + ".log";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("okra failed on " + name + ".asm");
    return dir / (name + ".s19");
}

std::vector<std::pair<std::uint16_t, std::uint8_t>> s1_bytes(const std::filesystem::path& s19) {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> out;
    std::ifstream in(s19);
    std::string line;
    while (std::getline(in, line)) {
        // Only S1 records are read. The count byte covers two address bytes, the data and one
        // checksum, so data sits at indices 3 to count-1: a count of 0x13 gives 16 data bytes.
        if (line.rfind("S1", 0) != 0)
            continue;
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint8_t>(std::stoi(line.substr(2 + 2 * i, 2), nullptr, 16));
        };
        const std::size_t count = byte(0);
        const auto address = static_cast<std::uint16_t>(byte(1) << 8 | byte(2));
        for (std::size_t i = 3; i < count; ++i)
            out.emplace_back(static_cast<std::uint16_t>(address + i - 3), byte(i));
    }
    return out;
}

namespace {
speed_t speed_code(unsigned baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 9600:
        return B9600;
    default:
        throw std::runtime_error("test host: unsupported rate");
    }
}
} // namespace

HostTerminal::HostTerminal(const std::filesystem::path& link, unsigned baud) {
    // The link appears only once the simulator has created it, so the path is polled every 10 ms
    // for up to 20 s.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!std::filesystem::exists(link)) {
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error("no link at " + link.string());
        std::this_thread::sleep_for(10ms);
    }
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
    fd_ = open(link.c_str(), O_RDWR | O_NOCTTY);
    if (fd_ < 0)
        throw std::runtime_error("cannot open " + link.string());
    set_rate(baud);
}

HostTerminal::~HostTerminal() {
    close();
}

void HostTerminal::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void HostTerminal::set_rate(unsigned baud) {
    termios t{};
    tcgetattr(fd_, &t);
    // Raw mode turns off echo and line editing; CLOCAL ignores the modem lines and CREAD enables
    // the receiver.
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&t, speed_code(baud));
    cfsetospeed(&t, speed_code(baud));
    tcsetattr(fd_, TCSANOW, &t);
}

void HostTerminal::send(std::uint8_t byte) {
    if (::write(fd_, &byte, 1) != 1)
        throw std::runtime_error("test host: write failed");
}

std::optional<std::uint8_t> HostTerminal::receive(std::chrono::milliseconds limit) {
    pollfd p{fd_, POLLIN, 0};
    // A poll timeout or error and a failed read both give nothing.
    if (poll(&p, 1, static_cast<int>(limit.count())) <= 0)
        return std::nullopt;
    std::uint8_t byte = 0;
    if (::read(fd_, &byte, 1) != 1)
        return std::nullopt;
    return byte;
}

std::vector<std::uint8_t> HostTerminal::drain(std::chrono::milliseconds time) {
    std::vector<std::uint8_t> got;
    const auto end = std::chrono::steady_clock::now() + time;
    for (;;) {
        // The time left is worked out again on each pass, so received bytes never extend the total
        // time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return got;
        if (const auto b = receive(left))
            got.push_back(*b);
    }
}

} // namespace simtest
