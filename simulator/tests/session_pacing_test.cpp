// A paced run with a wall clock of the test's own: a host byte must start on the line when
// the host writes it, and the board's reply must reach the host when its stop bit ends, not
// at the next look the run happens to take at the port.
#include "run/session.h"
#include "sim_process.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = run::WallClock::Clock;

// Echoes every byte it receives at 9600 baud.
constexpr const char* kEchoSource = "        org     $A000\n"
                                    "start   lds     #$00FF\n"
                                    "        ldaa    #$30\n"
                                    "        staa    $102B\n"
                                    "        ldaa    #$0C\n"
                                    "        staa    $102D\n"
                                    "wait    ldaa    $102E\n"
                                    "        anda    #$20\n"
                                    "        beq     wait\n"
                                    "        ldaa    $102F\n"
                                    "        staa    $102F\n"
                                    "        bra     wait\n"
                                    "        org     $FFFE\n"
                                    "        fdb     start\n";

constexpr double kBitSeconds = 16.0 * 13 / 2'000'000; // the board's 9615 baud

// The wall clock and the host together: time moves only while the run sleeps, and a sleep
// ends early when a scripted write of the host comes due.
struct FakeHost : run::WallClock {
    struct Write {
        Clock::duration at;
        std::vector<std::uint8_t> bytes;
    };
    Clock::time_point start{std::chrono::seconds(1000)};
    Clock::time_point time = start;
    std::vector<Write> script; // in time order
    std::size_t next = 0;
    std::vector<std::pair<Clock::duration, std::uint8_t>> received;

    Clock::time_point now() override { return time; }
    void wait(Clock::time_point due, std::span<pollfd>, bool) override {
        if (next < script.size() && start + script[next].at <= time)
            return; // readable already
        Clock::time_point until = due;
        if (next < script.size())
            until = std::min(until, start + script[next].at);
        time = std::max(time, until);
    }
};

class FakePort : public serial::HostPort {
  public:
    explicit FakePort(FakeHost& host) : host_(host) {}
    void read(std::vector<std::uint8_t>& out) override {
        while (host_.next < host_.script.size() &&
               host_.start + host_.script[host_.next].at <= host_.time) {
            const auto& bytes = host_.script[host_.next++].bytes;
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    void write(std::span<const std::uint8_t> bytes) override {
        for (std::uint8_t b : bytes)
            host_.received.emplace_back(host_.time - host_.start, b);
    }
    std::optional<unsigned> host_rate() override { return 9600; }
    bool opened() override { return false; }
    bool is_open() override { return true; }
    int wait_fd() override { return -1; }

  private:
    FakeHost& host_;
};

struct Exchange {
    double written_ms; // when the host writes, in ms of simulated time
    std::string bytes; // what it writes at once
};

// Byte i of a write leaves the host 10 bits after the one before it; its echo reaches the host
// once the board has sampled its stop bit (9.5 bits after its start), waited for its own bit
// clock (up to a bit) and the host has sampled the echo's stop bit (9.5 bits): 19 to 20.5
// bits, give or take a sample tick and the two rates' 0.2 % apart.
void check_echoes(double speed, const std::vector<Exchange>& exchanges) {
    simtest::TempDir dir;
    run::Options options;
    options.speed = speed;
    options.boot = board::BootMode::flash;
    options.loads = {simtest::assemble(dir.path(), "echo", kEchoSource)};
    options.cycles = 120'000; // 60 ms of the board's time

    FakeHost host;
    const auto wall = [speed](double seconds) {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(seconds / speed));
    };
    std::string expected;
    for (const Exchange& e : exchanges) {
        host.script.push_back(
            {wall(e.written_ms / 1000), std::vector<std::uint8_t>(e.bytes.begin(), e.bytes.end())});
        expected += e.bytes;
    }
    run::Session session(options, std::make_unique<FakePort>(host), host);
    session.run();

    std::string echoed;
    for (const auto& [at, byte] : host.received)
        echoed += static_cast<char>(byte);
    ASSERT_EQ(echoed, expected) << "at speed " << speed;
    std::size_t k = 0;
    for (const Exchange& e : exchanges) {
        for (std::size_t i = 0; i < e.bytes.size(); ++i, ++k) {
            const double line = e.written_ms / 1000 + (10.0 * i + 18.9) * kBitSeconds;
            const auto at = host.received[k].first;
            EXPECT_GE(at, wall(line)) << "byte " << k << " at speed " << speed << ": early";
            EXPECT_LE(at, wall(line + 1.7 * kBitSeconds))
                << "byte " << k << " at speed " << speed << ": late";
        }
    }
}

TEST(SessionPacing, HostBytesStartWhenWrittenAndEchoesArriveWhenTheirStopBitEnds) {
    // Writes at different phases of the run's looks at the board, single and in pairs.
    const std::vector<Exchange> exchanges = {{5.013, "x"}, {10.7071, "y"},  {15.4, "ab"},
                                             {22.91, "z"}, {30.0001, "cd"}, {40.555, "e"}};
    for (const double speed : {1.0, 10.0, 0.25})
        check_echoes(speed, exchanges);
}

} // namespace
