// Phase A through the real korvena-sim on its pseudo-terminal: a host at 1200 baud wakes the
// bootstrap firmware with $FF, sends a 256-byte image, sees every byte echoed, and the image
// runs. Hosts that close, reopen or vanish in the middle of a byte do not stop the board.
#include "sim_process.h"

#include <array>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using simtest::HostTerminal;
using simtest::SimProcess;

// Writes a marker into RAM and loops.
constexpr const char* kImageSource = "        org     $0000\n"
                                     "start   ldaa    #$5A\n"
                                     "        staa    $40\n"
                                     "        ldaa    #$A5\n"
                                     "        staa    $41\n"
                                     "done    bra     done\n";

struct PhaseA : ::testing::Test {
    simtest::TempDir dir;
    std::filesystem::path link = dir.path() / "board";
    std::filesystem::path dump = dir.path() / "dump.bin";
    std::array<std::uint8_t, 256> image{};

    PhaseA() {
        image.fill(0xFF);
        for (const auto& [address, byte] :
             simtest::s1_bytes(simtest::assemble(dir.path(), "image", kImageSource)))
            image[address] = byte;
    }

    std::unique_ptr<SimProcess> start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--link", link.string(), "--speed",
                                         "10",     "--cycles",    "2000000000",
                                         "--dump", dump.string(), "--regs"};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<SimProcess>(args, dir.path() / "sim.log");
    }

    // The host's side of phase A; returns the index of the first wrong echo, or 256.
    static int send_image(HostTerminal& host, const std::array<std::uint8_t, 256>& image) {
        host.send(0xFF);
        host.drain(100ms); // whatever the board sent while waking up
        for (int i = 0; i < 256; ++i) {
            host.send(image[i]);
            const auto echo = host.receive(5s);
            if (!echo || *echo != image[i])
                return i;
        }
        return 256;
    }

    std::vector<std::uint8_t> read_dump() const {
        std::ifstream in(dump, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(PhaseA, ImageIsEchoedAndRuns) {
    auto sim = start({"--stop-on-loop"});
    {
        HostTerminal host(link, 1200);
        ASSERT_EQ(send_image(host, image), 256) << sim->output();
        // The image loops at once: the simulator stops on it.
        ASSERT_EQ(sim->wait(20s), 0) << sim->output();
    }
    const auto memory = read_dump();
    ASSERT_EQ(memory.size(), 0x10000u);
    EXPECT_EQ(memory[0x40], 0x5A);
    EXPECT_EQ(memory[0x41], 0xA5);
    EXPECT_NE(sim->output().find("PC=0008"), std::string::npos) << sim->output();
}

TEST_F(PhaseA, HostClosingReopeningOrVanishingMidByteDoesNotStopTheBoard) {
    auto sim = start();
    {
        HostTerminal host(link, 1200);
        host.send(0xFF);
        host.drain(100ms);
        for (int i = 0; i < 10; ++i) {
            host.send(image[i]);
            host.receive(5s);
        }
        host.send(0x00); // and gone while the byte is on the line
    }
    {
        HostTerminal host(link, 9600); // a host at another rate, gone without a word
        host.send(0x55);
    }
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(sim->running()) << sim->output();
    {
        // Opening the port resets the board: a whole phase A works again.
        HostTerminal host(link, 1200);
        ASSERT_EQ(send_image(host, image), 256) << sim->output();
        std::this_thread::sleep_for(50ms);
    }
    sim->signal(SIGTERM);
    ASSERT_EQ(sim->wait(20s), 0) << sim->output();
    const auto memory = read_dump();
    ASSERT_EQ(memory.size(), 0x10000u);
    EXPECT_EQ(memory[0x40], 0x5A);
}

TEST_F(PhaseA, WithoutResetOnOpenASecondHostFindsTheImageRunning) {
    auto sim = start({"--no-reset-on-open"});
    {
        HostTerminal host(link, 1200);
        // The board was reset at power-on, when nobody listened; its break may still be on
        // its way to a host that opened the port that early.
        host.drain(300ms);
        ASSERT_EQ(send_image(host, image), 256) << sim->output();
    }
    {
        HostTerminal host(link, 1200);
        host.send(0xFF); // the image does not read the line: no echo
        EXPECT_TRUE(host.drain(300ms).empty());
    }
    sim->signal(SIGUSR1); // reset: the firmware answers again
    {
        HostTerminal host(link, 1200);
        EXPECT_EQ(send_image(host, image), 256) << sim->output();
    }
}

} // namespace
