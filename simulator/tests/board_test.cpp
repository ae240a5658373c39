// The memory map around the CPU: modes and HPRIO, the internal EEPROM with PPROG and CONFIG,
// and the flash seen through its CPU window.
#include "board/board.h"
#include "board/boot_rom.h"

#include <cpu.h>
#include <gtest/gtest.h>

namespace {

using board::Board;
using board::BootMode;
using board::Cycles;

constexpr std::uint16_t kPprog = 0x103B, kHprio = 0x103C, kConfig = 0x103F;

struct Map : ::testing::Test {
    Board board;
    hc11::Registers regs; // only its I bit matters to the board

    Map() { board.attach_cpu(&regs); }

    void wait_ms(Cycles ms) {
        for (Cycles i = 0; i < ms * board::kOneMs; i += 4)
            board.advance(4);
    }
    // The switch images' way: latch, switch the voltage on, wait, switch it off.
    void eeprom_cycle(std::uint8_t latch, std::uint16_t address, std::uint8_t data, Cycles ms) {
        board.write(kPprog, latch);
        board.write(address, data);
        board.write(kPprog, static_cast<std::uint8_t>(latch | 0x01));
        wait_ms(ms);
        board.write(kPprog, 0x00);
    }
};

TEST_F(Map, BootstrapModeHasNoExternalBusUntilHprioLeavesIt) {
    EXPECT_EQ(board.vector_page(), 0xBF);
    EXPECT_EQ(board.read(0xBFFE) << 8 | board.read(0xBFFF), board::kBootRomBase);
    board.write(0x8000, 0x42);
    EXPECT_EQ(board.read(0x8000), 0xFF); // single-chip: nothing out there

    regs.ccr = 0; // HPRIO takes writes only with I set
    board.write(kHprio, 0xB5);
    EXPECT_EQ(board.hprio(), 0xC5);

    regs.ccr = hc11::kI;
    board.write(kHprio, 0xB5); // the RAM loader's write: normal expanded mode
    EXPECT_FALSE(board.special_mode());
    EXPECT_TRUE(board.expanded());
    EXPECT_EQ(board.vector_page(), 0xFF);
    board.write(0x8000, 0x42);
    EXPECT_EQ(board.read(0x8000), 0x42);
    board.flash().cells()[0xFFFE - 0x8000] = 0xA0;
    EXPECT_EQ(board.read(0xBFFE), board.flash().cells()[0xBFFE - 0x8000]); // ROM gone
    EXPECT_EQ(board.read(0xFFFE), 0xA0);

    board.write(kHprio, 0xE5); // SMOD cannot be set again, nor MDA changed in normal mode
    EXPECT_FALSE(board.special_mode());
    board.write(kHprio, 0x85);
    EXPECT_TRUE(board.expanded());
    EXPECT_EQ(board.hprio() & 0x0F, 0x05);
}

TEST_F(Map, ResetIntoFlashModeStartsExpandedWithNormalVectors) {
    board.reset(BootMode::flash);
    EXPECT_EQ(board.hprio(), 0x25);
    EXPECT_EQ(board.vector_page(), 0xFF);
    EXPECT_TRUE(board.expanded());
}

TEST_F(Map, NewBoardHidesTheFlashBehindTheInternalEeprom) {
    board.reset(BootMode::flash);
    board.flash().cells()[0xB700 - 0x8000] = 0x12;
    board.flash().cells()[0xB800 - 0x8000] = 0x34;
    EXPECT_EQ(board.read(kConfig), 0x0D);
    EXPECT_EQ(board.read(0xB700), 0xFF); // the internal EEPROM, erased
    EXPECT_EQ(board.read(0xB800), 0x34);
}

TEST_F(Map, ConfigProgrammedThroughPprogTakesEffectAfterReset) {
    regs.ccr = hc11::kI;
    board.flash().cells()[0xB600 - 0x8000] = 0x77;
    board.write(kHprio, 0xB5); // expanded, to see the flash behind
    // The disable image: erase CONFIG (bulk erase aimed at it), program $0C.
    eeprom_cycle(0x06, kConfig, 0x06, 11);
    eeprom_cycle(0x02, kConfig, 0x0C, 11);
    EXPECT_EQ(board.read(kConfig), 0x0D); // the working register is unchanged until reset
    EXPECT_EQ(board.read(0xB600), 0xFF);
    EXPECT_EQ(board.eeprom().config_cell(), 0x0C);

    board.reset(BootMode::flash);
    EXPECT_EQ(board.read(kConfig), 0x0C);
    EXPECT_EQ(board.read(0xB600), 0x77); // now the flash shows through

    // Enable again, but with the voltage on for only 5 ms: the cell does not take it.
    eeprom_cycle(0x06, kConfig, 0x06, 11);
    eeprom_cycle(0x02, kConfig, 0x0D, 5);
    board.reset(BootMode::flash);
    EXPECT_EQ(board.read(kConfig), 0x0F); // erased: all four bits read 1
    EXPECT_EQ(board.eeprom().config_cell(), 0xFF);
}

TEST_F(Map, EepromBytesProgramOnlyOnesToZerosAndEraseBack) {
    eeprom_cycle(0x02, 0xB610, 0x55, 10);
    EXPECT_EQ(board.read(0xB610), 0x55);
    eeprom_cycle(0x02, 0xB610, 0x50, 10);
    EXPECT_EQ(board.read(0xB610), 0x50);
    eeprom_cycle(0x02, 0xB610, 0x0F, 10);
    EXPECT_EQ(board.read(0xB610), 0x00);
    eeprom_cycle(0x02, 0xB611, 0x22, 10);
    eeprom_cycle(0x16, 0xB610, 0x00, 10); // byte erase
    EXPECT_EQ(board.read(0xB610), 0xFF);
    EXPECT_EQ(board.read(0xB611), 0x22);

    // While EELAT is set the array is not readable; EPGM without EELAT does nothing.
    board.write(kPprog, 0x02);
    EXPECT_EQ(board.read(0xB611), 0xFF);
    board.write(kPprog, 0x00);
    board.write(kPprog, 0x01);
    EXPECT_EQ(board.read(kPprog), 0x00);
    board.write(0xB611, 0x00); // a plain write to the array is ignored
    EXPECT_EQ(board.read(0xB611), 0x22);
}

TEST_F(Map, FlashWindowMapsCpuAddressesToChipAddresses) {
    regs.ccr = hc11::kI;
    board.write(kHprio, 0xB5);
    // An unprotected single-byte load at CPU $C123 lands at chip $4123.
    board.write(0xC123, 0x5A);
    wait_ms(11);
    EXPECT_EQ(board.flash().cells()[0x4123], 0x5A);
    EXPECT_EQ(board.read(0xC123), 0x5A);
    EXPECT_EQ(board.read(0xC100), 0xFF); // the rest of the sector erased
}

TEST_F(Map, TimerFlagsAndInterruptPriority) {
    constexpr std::uint16_t kTmsk2 = 0x1024, kTflg2 = 0x1025, kTcnt = 0x100E;
    board.reset(BootMode::flash);
    EXPECT_EQ(board.pending_irq(), -1);
    wait_ms(5); // past the first real-time tick (8192 E cycles)
    EXPECT_EQ(board.read(kTflg2) & 0xC0, 0x40);
    const unsigned tcnt = board.read(kTcnt) << 8 | board.read(kTcnt + 1);
    EXPECT_NEAR(tcnt, 5 * board::kOneMs, 8.0); // E/1 after reset
    EXPECT_EQ(board.pending_irq(), -1);        // not enabled
    board.write(kTmsk2, 0xC0);                 // TOI, RTII
    EXPECT_EQ(board.pending_irq(), 0xF0);
    wait_ms(30); // TCNT wraps at 65536
    EXPECT_EQ(board.read(kTflg2) & 0xC0, 0xC0);
    EXPECT_EQ(board.pending_irq(), 0xF0); // RTI ranks above the timer overflow
    regs.ccr = hc11::kI;
    board.write(kHprio, 0x20); // PSEL = 0000: the timer overflow promoted
    EXPECT_EQ(board.pending_irq(), 0xDE);
    board.write(kTflg2, 0x80); // writing 1 clears the flag
    EXPECT_EQ(board.read(kTflg2) & 0xC0, 0x40);
    EXPECT_EQ(board.pending_irq(), 0xF0);
}

} // namespace
