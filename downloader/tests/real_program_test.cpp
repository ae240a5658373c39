// The real program as a process on a pseudo-terminal: the device is given back as it was found
// on every way the run can end, a signal in the middle of a transfer included.
#include "temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace morvelin::testing {
namespace {

// Bounds each wait for a board byte and the wait for the program to end: 5 s.
constexpr int kWaitMs = 5000;

// status stays -1 unless waitpid reaped the program; out is what it wrote to the pipe.
struct Finished {
    int status = -1;
    std::string out;
};

// The pty slave is the device the program opens as COM2; the test reads and writes the master as
// the board.
class RealProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        slave_name_ = name;
        // A state of its own, so that "given back" is not "left at the defaults".
        termios state{};
        ASSERT_EQ(tcgetattr(slave_, &state), 0);
        // 38400 baud, canonical with echo and VMIN 3 give a state unlike the defaults, which is
        // then read back into found_ so later checks compare against what the driver kept.
        cfsetispeed(&state, B38400);
        cfsetospeed(&state, B38400);
        state.c_lflag |= ICANON | ECHO;
        state.c_cc[VMIN] = 3;
        ASSERT_EQ(tcsetattr(slave_, TCSANOW, &state), 0);
        ASSERT_EQ(tcgetattr(slave_, &found_), 0);
    }
    void TearDown() override {
        // A program still running is killed and reaped so it cannot outlive the test; Finish sets
        // pid_ to -1 once it has reaped it.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(slave_);
        if (out_ >= 0) {
            close(out_);
        }
    }

    // With `console` >= 0 the program's stdin and stdout are that terminal, else a pipe and
    // /dev/null.
    void Start(const std::vector<std::string>& arguments, int console = -1) {
        // The parent keeps only the read end, so reading out_ reaches end of file once the program
        // has exited.
        int pipe_fds[2];
        ASSERT_EQ(pipe(pipe_fds), 0);
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            if (console >= 0) {
                dup2(console, STDOUT_FILENO);
                dup2(console, STDIN_FILENO);
            } else {
                dup2(pipe_fds[1], STDOUT_FILENO);
                const int null = open("/dev/null", O_RDONLY);
                dup2(null, STDIN_FILENO);
            }
            close(pipe_fds[0]);
            // COM2 points at the pty slave; COM1 at a path that does not exist.
            setenv("MORVELIN_COM2", slave_name_.c_str(), 1);
            setenv("MORVELIN_COM1", "/nonexistent/com1", 1);
            std::vector<char*> argv;
            std::string program = MORVELIN_PROGRAM;
            argv.push_back(program.data());
            // execv needs non-const char pointers, so the arguments are copied into strings that
            // stay alive until the exec.
            std::vector<std::string> copies = arguments;
            for (std::string& argument : copies) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only if execv fails; _exit skips the test process's exit handlers in the
            // forked copy.
            _exit(127);
        }
        close(pipe_fds[1]);
        out_ = pipe_fds[0];
    }

    // The next byte the program sends to the board.
    bool ReadBoard(std::uint8_t& byte) {
        pollfd in = {master_, POLLIN, 0};
        // False on time-out or a failed read, so the ASSERT_TRUE around it stops a test whose
        // program went quiet.
        return poll(&in, 1, kWaitMs) == 1 && read(master_, &byte, 1) == 1;
    }
    void WriteBoard(std::uint8_t byte) { ASSERT_EQ(write(master_, &byte, 1), 1); }

    Finished Finish() {
        Finished result;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            // Polls without blocking every 10 ms until the deadline, then drains the pipe to end
            // of file.
            if (waitpid(pid_, &result.status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            usleep(10000);
        }
        EXPECT_EQ(pid_, -1) << "the program did not end";
        char buffer[4096];
        ssize_t got;
        while ((got = read(out_, buffer, sizeof buffer)) > 0) {
            result.out.append(buffer, static_cast<std::size_t>(got));
        }
        return result;
    }

    // Compares the four flag words, VMIN, VTIME and the output speed against the state set up
    // before the run.
    void ExpectFoundState() {
        termios now{};
        ASSERT_EQ(tcgetattr(slave_, &now), 0);
        EXPECT_EQ(now.c_iflag, found_.c_iflag);
        EXPECT_EQ(now.c_oflag, found_.c_oflag);
        EXPECT_EQ(now.c_cflag, found_.c_cflag);
        EXPECT_EQ(now.c_lflag, found_.c_lflag);
        EXPECT_EQ(now.c_cc[VMIN], found_.c_cc[VMIN]);
        EXPECT_EQ(now.c_cc[VTIME], found_.c_cc[VTIME]);
        EXPECT_EQ(cfgetospeed(&now), B38400);
    }

    int master_ = -1;
    int slave_ = -1;
    int out_ = -1;
    pid_t pid_ = -1;
    std::string slave_name_;
    termios found_{};
    TempDir dir_;
};

class Interrupted : public RealProgram, public ::testing::WithParamInterface<int> {};

TEST_P(Interrupted, MidTransferTheDeviceIsGivenBack) {
    TempDir::Write("SAMPMON.S19", "S105A000AABBF5\r\nS9030000FC\r\n");
    Start({"SAMPMON.S19", "/2"});
    std::uint8_t byte = 0;
    ASSERT_TRUE(ReadBoard(byte));
    // The first byte arrives while the line is already at 1200 baud and non-canonical.
    EXPECT_EQ(byte, 0xFF);
    {
        termios line{};
        ASSERT_EQ(tcgetattr(slave_, &line), 0);
        EXPECT_EQ(cfgetospeed(&line), B1200) << "opened at the bootstrap rate";
        EXPECT_EQ(line.c_lflag & ICANON, 0U);
    }
    // The test echoes 20 bytes; the 21st is read but never echoed, so the signal lands while the
    // program waits for an echo.
    for (int n = 0; n < 20; ++n) { // the bootstrap firmware's echoes
        ASSERT_TRUE(ReadBoard(byte));
        WriteBoard(byte);
    }
    ASSERT_TRUE(ReadBoard(byte)); // byte 21 is out: the program waits for its echo
    ASSERT_EQ(kill(pid_, GetParam()), 0);
    const Finished run = Finish();
    // The program must die by that very signal, yet the device must already be back in its found
    // state.
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == GetParam()) << run.status;
    ExpectFoundState();
    EXPECT_NE(run.out.find("Sending Bootstrap Startup :   8 %"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST_F(RealProgram, AFailedRunExitsWithOneAndGivesTheDeviceBack) {
    Start({"NOFILE.S19", "/2"});
    const Finished run = Finish();
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    ExpectFoundState();
    EXPECT_NE(run.out.find("\aFile \"  NOFILE.S19\" Error : ........File Not Found\n"
                           "Download Monitors Program : ..................Fail\n"),
              std::string::npos)
        << run.out;
    // With stdout a pipe, no ESC byte may appear.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no escape sequences into a pipe";
}

// stdin and stdout on a terminal: the field is rewritten in place, Esc stops the transfer, and
// the terminal gets its modes back however the run ends.
class OnATerminal : public RealProgram, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        RealProgram::SetUp();
        // A second pty serves as the program's console; its first state is kept to check the modes
        // come back.
        ASSERT_EQ(openpty(&console_master_, &console_slave_, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(tcgetattr(console_slave_, &console_found_), 0);
    }
    void TearDown() override {
        RealProgram::TearDown();
        close(console_master_);
        close(console_slave_);
    }
    std::string ReadConsole() {
        std::string text;
        char buffer[4096];
        pollfd in = {console_master_, POLLIN, 0};
        // Collects output until 200 ms pass with nothing new.
        while (poll(&in, 1, 200) == 1) {
            const ssize_t got = read(console_master_, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    int console_master_ = -1;
    int console_slave_ = -1;
    termios console_found_{};
};

TEST_P(OnATerminal, RewritesTheFieldAndGivesTheTerminalBack) {
    const bool by_esc = GetParam();
    Start({"/E", "/2"}, console_slave_);
    std::uint8_t byte = 0;
    ASSERT_TRUE(ReadBoard(byte));
    // By the fourth byte the first echo's wait has run, so the console is already in key mode.
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(ReadBoard(byte));
        WriteBoard(byte);
    }
    ASSERT_TRUE(ReadBoard(byte)); // the key test ran in the first echo's wait
    termios keys{};
    ASSERT_EQ(tcgetattr(console_slave_, &keys), 0);
    EXPECT_EQ(keys.c_lflag & (ICANON | ECHO), 0U) << "keys unechoed, without waiting for a line";
    // Esc must end the run with exit status 1 and User Stop; SIGINT must end it by the signal,
    // with the cut progress line still ended.
    if (by_esc) {
        const char esc = 0x1B;
        ASSERT_EQ(write(console_master_, &esc, 1), 1);
    } else {
        ASSERT_EQ(kill(pid_, SIGINT), 0);
    }
    const std::string screen = ReadConsole();
    const Finished run = Finish();
    if (by_esc) {
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 1);
        // Each update is a carriage return, then ESC[28C, which moves the cursor past the
        // 28-character label "Sending Bootstrap Startup : " so only the field is rewritten.
        EXPECT_NE(screen.find("Sending Bootstrap Startup : \r\x1b[28C  0 %\r\x1b[28C  1 %"
                              "\r\x1b[28C  1 %\r\x1b[28C  2 %\a........User Stop\r\n"
                              "\aDownload Bootstrap Files  : ..................Fail\r\n"),
                  std::string::npos)
            << screen;
    } else {
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGINT);
        EXPECT_NE(screen.find("\r\x1b[28C  1 %\r\x1b[28C  1 %\r\n"), std::string::npos)
            << "the cut line is ended: " << screen;
    }
    termios now{};
    ASSERT_EQ(tcgetattr(console_slave_, &now), 0);
    // Both the console modes and the device state must be as found.
    EXPECT_EQ(now.c_lflag, console_found_.c_lflag);
    EXPECT_EQ(now.c_cc[VMIN], console_found_.c_cc[VMIN]);
    ExpectFoundState();
}

INSTANTIATE_TEST_SUITE_P(EscOrSignal, OnATerminal, ::testing::Bool());

TEST_F(RealProgram, HelpExitsWithZero) {
    Start({"/?"});
    const Finished run = Finish();
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_NE(run.out.find("MORVELIN [SourceFile] [/Comport] [/Option]\n"), std::string::npos);
}

} // namespace
} // namespace morvelin::testing
