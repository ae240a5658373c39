// The link between the board and a host port, with a scripted port: bytes both ways through
// the line model, and the injected faults.
#include "board/board.h"
#include "link/serial_link.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t kBaud = 0x102B, kSccr2 = 0x102D, kScsr = 0x102E, kScdr = 0x102F;

class ScriptedPort : public serial::HostPort {
  public:
    std::vector<std::uint8_t> to_board, from_board;
    unsigned rate = 9600;

    void read(std::vector<std::uint8_t>& out) override {
        out.insert(out.end(), to_board.begin(), to_board.end());
        to_board.clear();
    }
    void write(std::span<const std::uint8_t> bytes) override {
        from_board.insert(from_board.end(), bytes.begin(), bytes.end());
    }
    std::optional<unsigned> host_rate() override { return rate; }
    bool opened() override { return false; }
    bool is_open() override { return true; }
    int wait_fd() override { return -1; }
};

struct Link : ::testing::Test {
    board::Board board;
    ScriptedPort port;

    std::unique_ptr<serial::SerialLink> connect(serial::LineFaults faults) {
        auto link = std::make_unique<serial::SerialLink>(board, port, faults);
        board.write(kBaud, 0x30); // 9600
        board.write(kSccr2, 0x0C);
        return link;
    }
    // Runs the board for a while, taking every byte it receives as a polling program would.
    std::vector<std::uint8_t> run(serial::SerialLink& link, board::Cycles cycles) {
        std::vector<std::uint8_t> got;
        const board::Cycles end = board.now() + cycles;
        while (board.now() < end) {
            link.service();
            for (int i = 0; i < 100; ++i) {
                if (board.read(kScsr) & 0x20)
                    got.push_back(board.read(kScdr));
                board.advance(10);
            }
        }
        return got;
    }
};

TEST_F(Link, EveryNthHostByteArrivesWithOneBitFlipped) {
    auto link = connect({std::nullopt, 3});
    port.to_board = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    EXPECT_EQ(run(*link, 20 * 2080),
              (std::vector<std::uint8_t>{0x10, 0x20, 0x31, 0x40, 0x50, 0x61}));
}

TEST_F(Link, CutLineStopsBothWaysAfterNBytes) {
    auto link = connect({2, std::nullopt});
    board.write(kScdr, 'A'); // before the cut: reaches the host
    run(*link, 3 * 2080);    // the preamble and 'A'
    port.to_board = {'1', '2', '3', '4'};
    EXPECT_EQ(run(*link, 10 * 2080), (std::vector<std::uint8_t>{'1', '2'}));
    EXPECT_EQ(port.from_board, (std::vector<std::uint8_t>{'A'}));
    EXPECT_EQ(link->board_received(), 2u);
    board.read(kScsr);
    board.write(kScdr, 'B'); // after it: lost
    port.to_board = {'5'};
    EXPECT_TRUE(run(*link, 10 * 2080).empty());
    EXPECT_EQ(port.from_board, (std::vector<std::uint8_t>{'A'}));
}

TEST_F(Link, HostRateChangeTakesEffectForTheBytesAfterIt) {
    auto link = connect({});
    port.rate = 1200; // the board stays at 9600: the byte arrives garbled
    port.to_board = {0x55};
    const auto garbled = run(*link, 20 * 2080);
    EXPECT_NE(garbled, (std::vector<std::uint8_t>{0x55}));
    port.rate = 9600;
    port.to_board = {0x55};
    EXPECT_EQ(run(*link, 5 * 2080), (std::vector<std::uint8_t>{0x55}));
}

} // namespace
