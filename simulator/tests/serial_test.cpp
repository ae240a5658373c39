// The serial line at the level of bits: the SCI's frame timing and rate changes, its
// receiver's flags, and the host UART's view of frames sent at another rate.
#include "board/board.h"
#include "link/host_uart.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using board::Board;
using board::Cycles;
namespace scsr = board::scsr;

constexpr std::uint16_t kBaud = 0x102B, kSccr2 = 0x102D, kScsr = 0x102E, kScdr = 0x102F;
constexpr std::uint8_t kRate1200 = 0x33, kRate9600 = 0x30, kRate7812 = 0x22;

// A board with nothing but its SCI in use, a host UART on the other end of the line, and
// a clock that moves in steps of a few E cycles as a running program's would.
struct Line : ::testing::Test {
    Board board;
    serial::HostUart host{board.rxd(), board.txd()};
    std::vector<std::uint8_t> host_got;
    std::vector<std::uint8_t> sent;

    Line() {
        board.sci().on_sent = [this](std::uint8_t b) { sent.push_back(b); };
    }

    void run_for(Cycles cycles) {
        const Cycles end = board.now() + cycles;
        while (board.now() < end)
            board.advance(4);
        host.receive(board.now(), host_got);
    }
    void enable(std::uint8_t rate) {
        board.write(kBaud, rate);
        board.write(kSccr2, 0x0C); // TE, RE: a preamble goes out first
        run_for(11 * board.sci().bit_time());
    }
    // Wait for RDRF and take the byte, as a polling program does.
    std::optional<std::uint8_t> receive(Cycles limit) {
        const Cycles end = board.now() + limit;
        while (board.now() < end) {
            if (board.read(kScsr) & scsr::kRdrf)
                return board.read(kScdr);
            board.advance(7);
        }
        return std::nullopt;
    }
    void send(std::uint8_t byte) {
        while (!(board.read(kScsr) & scsr::kTdre))
            board.advance(7);
        board.write(kScdr, byte);
    }
};

TEST_F(Line, HostByteAtTheBoardRateArrivesWithNoFlags) {
    const struct {
        std::uint8_t baud_register;
        unsigned host_rate;
    } cases[] = {{kRate1200, 1200}, {kRate9600, 9600}, {kRate7812, 7812}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host_rate);
        enable(c.baud_register);
        host.set_rate(c.host_rate, board.now());
        host.send(0xA5, board.now());
        const auto got = receive(20 * board.sci().bit_time());
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, 0xA5);
        EXPECT_EQ(board.read(kScsr) & (scsr::kOr | scsr::kFe | scsr::kNf), 0);
    }
}

TEST_F(Line, WakeUpByteAt1200SeenBy7812ReceiverIsC0OrE0) {
    enable(kRate7812);
    host.set_rate(1200, board.now());
    host.send(0xFF, board.now());
    const auto got = receive(30'000);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(*got == 0xC0 || *got == 0xE0) << std::hex << int(*got);
    EXPECT_EQ(board.read(kScsr) & scsr::kFe, 0);
    // The rest of the slow byte looks like an idle line: nothing more arrives.
    EXPECT_FALSE(receive(30'000).has_value());
}

} // namespace
