// The AT29C512 model: sector loads closed by the byte-load window, the write cycle and its
// status polling, software data protection and chip erase.
#include "board/at29c512.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using board::At29c512;
using board::Cycles;

constexpr std::uint16_t kPage = 0x4000; // chip address of a sector (CPU $C000)
constexpr Cycles kByteGap = 21;         // the programmer's store loop

struct Flash : ::testing::Test {
    At29c512 chip;
    Cycles now = 1000;

    void write(std::uint16_t address, std::uint8_t value, Cycles gap = kByteGap) {
        now += gap;
        chip.write(address, value, now);
    }
    void command(std::initializer_list<std::pair<std::uint16_t, std::uint8_t>> writes) {
        for (const auto& [a, v] : writes)
            write(a, v);
    }
    void protect_on() { command({{0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0xA0}}); }
    void protect_off() {
        command({{0x5555, 0xAA},
                 {0x2AAA, 0x55},
                 {0x5555, 0x80},
                 {0x5555, 0xAA},
                 {0x2AAA, 0x55},
                 {0x5555, 0x20}});
    }
    static std::uint8_t pattern(int i) { return static_cast<std::uint8_t>(i * 7 + 3); }
    void load(std::uint16_t base, int from, int to, Cycles gap = kByteGap) {
        for (int i = from; i < to; ++i)
            write(static_cast<std::uint16_t>(base + i), pattern(i), gap);
    }
    void wait(Cycles cycles) {
        now += cycles;
        chip.sync(now);
    }
    void settle() { wait(At29c512::kByteLoadWindow + At29c512::kChipErase + 1); }
};

TEST_F(Flash, FullPageIsProgrammedAfterTheWindowAndTheWriteCycle) {
    load(kPage, 0, 128);
    EXPECT_EQ(chip.peek(kPage), 0xFF); // still loading
    wait(At29c512::kByteLoadWindow + 1);
    EXPECT_TRUE(chip.busy());
    wait(At29c512::kWriteCycle);
    EXPECT_FALSE(chip.busy());
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(chip.read(static_cast<std::uint16_t>(kPage + i), now), pattern(i)) << i;
    EXPECT_TRUE(chip.changed);
}

TEST_F(Flash, ReadsDuringTheWriteCyclePollTheLastByte) {
    load(kPage, 0, 128); // last byte pattern(127) = 0x7C: bit 7 clear
    wait(At29c512::kByteLoadWindow + 1);
    const std::uint8_t first = chip.read(kPage + 5, now);
    const std::uint8_t second = chip.read(kPage + 5, now);
    EXPECT_EQ(first & 0x80, 0x80); // DATA polling: bit 7 of the last byte inverted
    EXPECT_EQ(second & 0x80, 0x80);
    EXPECT_NE(first & 0x40, second & 0x40); // toggle bit
    wait(At29c512::kWriteCycle);
    EXPECT_EQ(chip.read(kPage + 127, now), pattern(127));
    EXPECT_EQ(chip.read(kPage + 127, now), pattern(127));
}

// A page whose bytes come too slowly: the chip closes the load when 150 us pass without a
// byte and programs what it has, erasing the rest of the sector; what comes during the write
// cycle is lost, and what comes after it is a new load that erases the sector again.
TEST_F(Flash, PageLoadedTooSlowlyIsSplit) {
    const struct {
        const char* name;
        Cycles pause; // between byte 63 and byte 64
        int first_kept, end_kept;
    } cases[] = {
        {"pause within the window", 299, 0, 128},
        {"pause closes the load, rest falls in the write cycle", 301, 0, 64},
        {"rest comes after the write cycle: a second load", 301 + At29c512::kWriteCycle, 64, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chip.cells().fill(0x00);
        load(kPage, 0, 64);
        now += c.pause - kByteGap;
        load(kPage, 64, 128);
        settle();
        for (int i = 0; i < 128; ++i) {
            const bool kept = i >= c.first_kept && i < c.end_kept;
            ASSERT_EQ(chip.peek(static_cast<std::uint16_t>(kPage + i)), kept ? pattern(i) : 0xFF)
                << "byte " << i;
        }
    }
}

TEST_F(Flash, ProtectedChipTakesOnlyLoadsAfterTheSequence) {
    protect_on();
    load(kPage, 0, 128);
    settle();
    EXPECT_TRUE(chip.protection());
    EXPECT_EQ(chip.peek(kPage + 1), pattern(1));

    // Without the sequence: nothing is written, but the chip runs a write cycle.
    write(kPage + 1, 0x00);
    EXPECT_TRUE(chip.busy());
    EXPECT_NE(chip.read(kPage + 1, now) & 0x80, 0x00); // polling shows the attempt
    settle();
    EXPECT_EQ(chip.peek(kPage + 1), pattern(1));

    protect_on();
    write(kPage + 1, 0x00);
    settle();
    EXPECT_EQ(chip.peek(kPage + 1), 0x00);
    EXPECT_EQ(chip.peek(kPage + 2), 0xFF); // the sector was erased for the new load

    protect_off();
    settle();
    EXPECT_FALSE(chip.protection());
    write(kPage + 3, 0x33);
    settle();
    EXPECT_EQ(chip.peek(kPage + 3), 0x33);
}

TEST_F(Flash, UnprotectedCommandBytesAreNotWrittenButBrokenOnesAre) {
    protect_on();
    settle(); // protection on with no data loaded
    EXPECT_TRUE(chip.protection());
    protect_off();
    settle();
    // A sequence that breaks off was data after all: $AA at $5555 and $12 at $5556.
    write(0x5555, 0xAA);
    write(0x5556, 0x12);
    settle();
    EXPECT_EQ(chip.peek(0x5555), 0xAA);
    EXPECT_EQ(chip.peek(0x5556), 0x12);
    EXPECT_EQ(chip.peek(0x2AAA), 0xFF);
}

TEST_F(Flash, ChipEraseClearsEverythingAndKeepsProtection) {
    chip.cells().fill(0x00);
    protect_on();
    load(kPage, 0, 4);
    settle();
    command({{0x5555, 0xAA},
             {0x2AAA, 0x55},
             {0x5555, 0x80},
             {0x5555, 0xAA},
             {0x2AAA, 0x55},
             {0x5555, 0x10}});
    EXPECT_TRUE(chip.busy());
    EXPECT_EQ(chip.read(0x2000, now) & 0x80, 0x00); // polling an erase: $FF inverted
    wait(At29c512::kChipErase - 100);
    write(0x2000, 0x00); // ignored while erasing
    wait(200);
    EXPECT_FALSE(chip.busy());
    for (std::size_t a = 0; a < At29c512::kSize; ++a)
        ASSERT_EQ(chip.peek(static_cast<std::uint16_t>(a)), 0xFF) << a;
    EXPECT_TRUE(chip.protection());
}

TEST_F(Flash, StuckByteAlwaysReadsItsValue) {
    chip.set_stuck(kPage + 9, 0x5A);
    load(kPage, 0, 128);
    settle();
    EXPECT_EQ(chip.read(kPage + 9, now), 0x5A);
    EXPECT_EQ(chip.peek(kPage + 9), 0x5A);
    EXPECT_EQ(chip.cells()[kPage + 9], pattern(9)); // the image keeps what was programmed
}

} // namespace
