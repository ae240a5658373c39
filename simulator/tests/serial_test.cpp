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

// Level changes of TxD, seen by probing the line every E cycle.
struct Edges {
    std::vector<Cycles> times;
    std::vector<bool> levels;
};

struct Transmitter : Line {
    Edges record(Cycles cycles) {
        Edges e;
        bool level = board.txd().level_at(board.now());
        const Cycles end = board.now() + cycles;
        while (board.now() < end) {
            board.advance(1);
            const bool now = board.txd().level_at(board.now());
            if (now != level) {
                e.times.push_back(board.now());
                e.levels.push_back(now);
                level = now;
            }
        }
        return e;
    }
};

TEST_F(Transmitter, FrameBitsLastOneBitTimeAndFlagsFollowTheFrame) {
    const struct {
        std::uint8_t baud_register;
        Cycles bit;
    } cases[] = {{kRate1200, 1664}, {kRate9600, 208}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bit);
        board.write(kBaud, c.baud_register);
        board.write(kSccr2, 0x0C);
        record(12 * c.bit); // the preamble
        EXPECT_EQ(board.sci().bit_time(), c.bit);
        ASSERT_TRUE(board.read(kScsr) & scsr::kTc);
        const Cycles written = board.now();
        board.write(kScdr, 0x55); // after the SCSR read: clears TDRE and TC
        EXPECT_EQ(board.read(kScsr) & (scsr::kTdre | scsr::kTc), 0);
        // 0x55 LSB first between start and stop: a change at every bit boundary.
        const Edges e = record(12 * c.bit);
        ASSERT_EQ(e.times.size(), 10u);
        EXPECT_FALSE(e.levels[0]);
        EXPECT_LE(e.times[0] - written, c.bit + 1); // the free-running bit clock's next edge
        for (std::size_t i = 1; i < e.times.size(); ++i)
            EXPECT_EQ(e.times[i] - e.times[i - 1], c.bit) << "bit " << i;
        EXPECT_TRUE(board.read(kScsr) & scsr::kTdre);
        EXPECT_TRUE(board.read(kScsr) & scsr::kTc);
    }
}

TEST_F(Transmitter, SecondByteWaitsInTdrAndFollowsBackToBack) {
    board.write(kBaud, kRate9600);
    board.write(kSccr2, 0x0C);
    record(12 * 208);
    board.read(kScsr);
    board.write(kScdr, 0x00);
    record(300); // the first byte is shifting: TDR is free again
    ASSERT_TRUE(board.read(kScsr) & scsr::kTdre);
    board.write(kScdr, 0x00);
    EXPECT_FALSE(board.read(kScsr) & scsr::kTdre);
    const Edges e = record(25 * 208);
    // Each frame: start and eight zeros low, the stop bit high; then straight on.
    ASSERT_GE(e.times.size(), 3u);
    EXPECT_TRUE(e.levels[0]);                     // stop bit of the first frame
    EXPECT_EQ(e.times[1] - e.times[0], 208u);     // one stop bit, then the next start bit
    EXPECT_EQ(e.times[2] - e.times[1], 9 * 208u); // start and data of the second frame
    EXPECT_EQ(sent, (std::vector<std::uint8_t>{0x00, 0x00}));
}

TEST_F(Transmitter, BaudWriteTakesEffectInTheMiddleOfAFrame) {
    board.write(kBaud, kRate1200);
    board.write(kSccr2, 0x0C);
    record(12 * 1664);
    board.read(kScsr);
    board.write(kScdr, 0x00); // nine low bits, then the stop bit
    const Edges start = record(1700);
    ASSERT_EQ(start.times.size(), 1u);
    record(3 * 1664 - (board.now() - start.times[0])); // three bits at 1200 have gone out
    const Cycles change = board.now();
    board.write(kBaud, kRate9600);
    const Edges rest = record(10 * 1664);
    ASSERT_FALSE(rest.times.empty());
    // The other six low bits run at 9600 (the bit under way keeps its elapsed part).
    const Cycles low_after_change = rest.times[0] - change;
    EXPECT_GE(low_after_change, 6 * 208u);
    EXPECT_LE(low_after_change, 7 * 208u);
    EXPECT_EQ(board.sci().bit_time(), 208u);
}

TEST_F(Line, OverrunKeepsTheFirstByteAndClearsOnlyThroughTheSequence) {
    // Two bytes back to back with nobody reading: the second is lost, RDR keeps the first.
    enable(kRate9600);
    host.set_rate(9600, board.now());
    host.send(0x31, board.now());
    host.send(0x32, board.now());
    run_for(25 * 208);
    std::uint8_t status = board.read(kScsr);
    EXPECT_TRUE(status & scsr::kRdrf);
    EXPECT_TRUE(status & scsr::kOr);
    EXPECT_EQ(board.read(kScdr), 0x31);
    EXPECT_EQ(board.read(kScsr) & (scsr::kRdrf | scsr::kOr), 0); // cleared by that sequence

    // Reading SCDR without the SCSR read first clears nothing.
    host.send(0x33, board.now());
    run_for(12 * 208);
    board.read(kScdr);
    EXPECT_TRUE(board.peek(kScsr) & scsr::kRdrf);
}

TEST_F(Line, FramingErrorIsReportedWithTheByte) {
    enable(kRate9600);
    host.set_rate(4800, board.now());
    host.send(0x00, board.now()); // nine low bits of 416 cycles: the stop sample is low
    Cycles waited = 0;
    while (!(board.read(kScsr) & scsr::kRdrf) && waited < 10000) {
        board.advance(7);
        waited += 7;
    }
    EXPECT_TRUE(board.read(kScsr) & scsr::kFe);
    EXPECT_EQ(board.read(kScdr), 0x00);
    EXPECT_FALSE(board.read(kScsr) & scsr::kFe);
}

// The host at 1200 baud and a board sending at 9600: a 9600 frame lasts 1.25 bit times of
// the host, so a start bit the host accepts has all its data and stop samples in the idle
// line after the frame: the host delivers $FF or nothing. It accepts a start bit only where
// the line stays low past the host's mid-bit sample (7 of its 16 ticks, about 730 cycles):
// five or more low 9600 bits in a row (1040 cycles) do, three or fewer (624) do not.
TEST_F(Line, HostAt1200SeesA9600ByteAsFfOrNothing) {
    const struct {
        std::uint8_t byte;
        bool delivered;
    } cases[] = {
        {0xFF, false}, // start bit alone: a false start
        {0x55, false}, // single low bits
        {0xF6, false}, // runs of two
        {0xF0, true},  // start and four zeros
        {0x00, true},  // start and eight zeros
        {0x06, true},  // the RAM loader's ACK: five zeros after $06's 1 bits
        {0x80, true},
    };
    enable(kRate9600);
    host.set_rate(1200, board.now());
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        host_got.clear();
        send(c.byte);
        run_for(40'000); // the frame and several idle host frames
        if (c.delivered)
            EXPECT_EQ(host_got, (std::vector<std::uint8_t>{0xFF}));
        else
            EXPECT_TRUE(host_got.empty());
    }
}

// The end of phase A for the RAM loader: the bootstrap firmware echoes the 256th byte ($FF)
// and jumps to the image, which sets 9600 baud a few E cycles later, before that echo's start
// bit is out or just after, and sends its ACK at 9600. The host, still at 1200, must read
// exactly the $FF it sent, whatever the phase of the free-running bit clock.
TEST_F(Line, LastEchoCutShortByTheRateChangeStillReadsFfAt1200) {
    for (Cycles phase = 0; phase < 1664; phase += 97) {
        SCOPED_TRACE(phase);
        board.reset(board::BootMode::bootstrap);
        enable(kRate1200);
        host.set_rate(1200, board.now());
        run_for(phase);
        host_got.clear();
        sent.clear();
        host.send(0xFF, board.now());
        const auto got = receive(20'000); // the firmware's receive loop
        ASSERT_TRUE(got.has_value());
        board.write(kScdr, *got); // its echo, right after the SCDR read
        board.advance(14);        // JMP $0000, LDS, LDX, LDAA, STAA HPRIO, LDAA
        board.write(kBaud, kRate9600);
        send(0x06); // the loader's first ACK
        run_for(60'000);
        EXPECT_EQ(sent, (std::vector<std::uint8_t>{0xFF, 0x06}));
        EXPECT_EQ(host_got, (std::vector<std::uint8_t>{0xFF}));
    }
}

} // namespace
