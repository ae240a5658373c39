/*
 * Tests the programmer stage, which sends each S19 line to the board two characters at a time and
 * takes a scripted board answer per pair, and also tests the percentage text shown while it runs.
 * ProgrammerStage opens the scripted port as the stage finds it, and each test places an answer on
 * a chosen pair. It then checks the failure flag, the screen text, the characters logged as sent
 * and how often the port state was restored. A pass leaves no restore, while each failing case
 * shows its message, then the fail line, with one restore.
 */
#include "link_protocol.h"
#include "pair_transfer.h"
#include "progress_field.h"
#include "stage_harness.h"

#include <gtest/gtest.h>

namespace morvelin::testing {
namespace {

// ASCII NAK; the byte after it picks the message: '1' format, '2' write RAM, '3' checksum,
// anything else an acknowledge error.
constexpr std::uint8_t kNak = 0x15;
// Every failing case ends its screen with this line after the stage's own message.
constexpr const char* kFailLine = "<BEL>Download Monitors Program : ..................Fail\n";

// The programmer stage, entered as after the re-open at 9600 baud.
struct ProgrammerStage : StageHarness {
    // Opens the harness, then the port at 9600 baud, N, 8, 1, so the stage starts from the
    // re-opened line.
    ProgrammerStage() {
        Open();
        port.OpenPort(1, 9600, 'N', 8, 1);
    }
    bool Send() {
        // Send returns true when the stage fails, as reported by Fails.
        const BoardSet set = programs.Set();
        return Fails(
            [&] { SendEepromProgrammer(link, set.programmer_lines, set.programmer_total); });
    }
};

// Rounds the done/total percentage half up: 2/256 is 0.78 so "  1 %", 32/256 is 12.5 so " 13 %",
// and 1/256 is 0.39 so "  0 %"; the number is right-aligned in three columns before " %".
TEST(ProgressText, RoundsHalfUpInFiveColumns) {
    EXPECT_EQ(ProgressText(2, 1526), "  0 %");
    EXPECT_EQ(ProgressText(1526, 1526), "100 %");
    EXPECT_EQ(ProgressText(1, 256), "  0 %");
    EXPECT_EQ(ProgressText(2, 256), "  1 %");
    EXPECT_EQ(ProgressText(32, 256), " 13 %"); // 12.5
    EXPECT_EQ(ProgressText(128, 256), " 50 %");
    EXPECT_EQ(ProgressText(255, 256), "100 %"); // 99.6
    EXPECT_EQ(ProgressText(67594, 67594), "100 %");
}

TEST(SendEepromProgrammer, SendsEveryLineInPairsAndPasses) {
    ProgrammerStage h;
    // Were this ACK taken as the first pair's reply, every later reply would be read one pair
    // early.
    h.script.on_9600 = {kAck}; // the RAM loader's start ACK: drained, not taken as a reply
    EXPECT_FALSE(h.Send());
    EXPECT_EQ(h.Screen(), "Sending Monitors DownLoad : 100 %.............Pass\n");
    // Both programmer lines sit back to back in the log, without line ends.
    EXPECT_EQ(h.log.text, "S107800001020304EAS9030000FC");
    EXPECT_EQ(h.log.restores, 0);
}

TEST(SendEepromProgrammer, WaitsOutTheProgrammersStart) {
    ProgrammerStage h;
    // A late first ACK must still count as a pass, not a time-out.
    h.script.pairs[TestPrograms::kPairs] = {{kAck}, 18}; // about 172 ms before the first ACK
    EXPECT_FALSE(h.Send());
}

// pair is the pair whose answer is replaced; answer is what the board sends back there.
struct PairCase {
    const char* name;
    int pair;
    Answer answer;
    std::string screen;
};

class PairFailure : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairFailure, EndsTheStageWithItsMessage) {
    const PairCase& c = GetParam();
    ProgrammerStage h;
    h.script.pairs[c.pair] = c.answer;
    EXPECT_TRUE(h.Send());
    EXPECT_EQ(h.Screen(), c.screen + kFailLine);
    // Only the pairs up to the failing one go out: pair 5 sends 10 characters.
    EXPECT_EQ(h.log.text.size(), static_cast<std::size_t>(2 * c.pair)) << "nothing after it";
    EXPECT_EQ(h.log.restores, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairFailure,
    ::testing::Values(
        PairCase{"FormatError",
                 1,
                 {{kNak, '1'}},
                 "Sending Monitors DownLoad : ......Format S19 Error\n"},
        PairCase{"WriteRamError",
                 5,
                 {{kNak, '2'}},
                 "Sending Monitors DownLoad : .......Write RAM Error\n"},
        PairCase{"ChecksumError",
                 9,
                 {{kNak, '3'}},
                 "Sending Monitors DownLoad : ........Checksum Error\n"},
        PairCase{
            "OtherCode", 9, {{kNak, 'Z'}}, "Sending Monitors DownLoad : ....Acknowledge Error\n"},
        PairCase{"AnyNonAckStartsTheCodeWait",
                 3,
                 {{0x00, '1'}},
                 "Sending Monitors DownLoad : ......Format S19 Error\n"},
        PairCase{"LateCode", 2, {{kNak}}, "Sending Monitors DownLoad : .........Time Out\n"},
        PairCase{"TimeOut", 7, {}, "Sending Monitors DownLoad :  50 %.........Time Out\n"},
        PairCase{
            "UserStop", 14, {{}, 0, true}, "Sending Monitors DownLoad : 100 %........User Stop\n"}),
    [](const auto& info) { return info.param.name; });

// A NAK with no code following starts the code wait; Esc in it replaces the field with User Stop
// and no percentage.
TEST(SendEepromProgrammer, EscWhileWaitingForTheCodeOverwritesTheField) {
    ProgrammerStage h;
    h.script.pairs[4] = {{kNak}};
    h.script.after_pairs[4] = {{}, 5, true}; // Esc a little after the NAK, before any code
    EXPECT_TRUE(h.Send());
    EXPECT_EQ(h.Screen(),
              std::string("Sending Monitors DownLoad : ........User Stop\n") + kFailLine);
}

// "S1234" goes out as "S1", "23" and "4", so the count reaches its total of 5.
TEST(SendLineInPairs, AnOddLineEndsWithItsLastCharacterAlone) {
    ProgrammerStage h;
    PairCount count{0, 5};
    h.console.SaveField();
    EXPECT_TRUE(h.Fails([&] { SendLineInPairs(h.link, "S1234", count, "x"); }));
    EXPECT_EQ(h.log.text, "S1234") << "nothing beyond the line";
    EXPECT_EQ(count.sent, 5U);
}

} // namespace
} // namespace morvelin::testing
