/*
 * Tests DownloadFile through a StageHarness. The bootstrap and the programmer's download run
 * first; then, at a second line setting, the file's S-record text goes to the board as character
 * pairs, and the programmer's final report decides the result line. Cases cover a small file and a
 * large one, the percentages written during the large one, each report the programmer can send, a
 * refused record, time-outs, a long name, and files refused before anything is sent.
 */
#include "file_transfer.h"
#include "link_protocol.h"
#include "srecord_files.h"
#include "stage_harness.h"
#include "temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace morvelin::testing {
namespace {

constexpr std::uint8_t kNak = 0x15;

// 16 + 14 + 10 characters: 8, 7 and 5 pairs, after the programmer's 14.
const std::string kSample = "S00600004844521B\r\nS105A000AABBF5\r\nS9030000FC\r\n";
// after_pairs counts pairs from the programmer's first, so 14 + 20 = 34 is the end record's last
// pair, after which the report comes.
constexpr int kLastPair = TestPrograms::kPairs + 20;

const std::string kHead = "Sending Bootstrap Startup : 100 %.............Pass\n"
                          "Sending Monitors DownLoad : 100 %.............Pass\n";
const std::string kFailLine = "<BEL>Download Monitors Program : ..................Fail\n";

struct Download : StageHarness {
    Download() { Open(); }
    bool Run(const std::string& name) {
        const BoardSet set = programs.Set();
        // True when the stage failed, i.e. threw through FailStage.
        return Fails([&] { DownloadFile(link, name, set); });
    }
    TempDir dir;
};

TEST(DownloadFile, PutsTheFileIntoTheBoard) {
    Download h;
    TempDir::Write("SAMPMON.S19", kSample);
    h.script.after_pairs[kLastPair] = {{kDone}, 250}; // erase, write and verify take a while
    EXPECT_FALSE(h.Run("SAMPMON.S19"));
    EXPECT_EQ(h.Screen(), kHead + "Sending File  SAMPMON.S19 : 100 %.............Pass\n"
                                  "Transfer and Protect Data : ..................Pass\n"
                                  "<BEL>Download Monitors Program : ..............Complete\n");
    // Pairs are logged without line ends: the programmer's 28 characters (18 + 10), then the
    // file's 40 (16 + 14 + 10).
    EXPECT_EQ(h.log.text, "S107800001020304EAS9030000FC"
                          "S00600004844521BS105A000AABBF5S9030000FC");
    ASSERT_EQ(h.log.settings.size(), 2U);
    // The second line setting, the one the file is sent at, is 9600 baud.
    EXPECT_EQ(h.log.settings[1].baud, 9600);
    EXPECT_EQ(h.log.restores, 0) << "the run flow restores after a success";
}

TEST(DownloadFile, FillsTheWholeWindowPastSixtyFiveThousandCharacters) {
    Download h;
    // 3072 eight-byte records of 13 pairs (26 characters) each make 79,872 characters; the + 5 is
    // the end record's pairs.
    TempDir::Write("FULL.S19", EightByteRecords(3072));
    h.script.after_pairs[TestPrograms::kPairs + 3072 * 13 + 5] = {{kDone}};
    EXPECT_FALSE(h.Run("FULL.S19"));
    EXPECT_EQ(h.Screen(), kHead + "Sending File     FULL.S19 : 100 %.............Pass\n"
                                  "Transfer and Protect Data : ..................Pass\n"
                                  "<BEL>Download Monitors Program : ..............Complete\n");
    EXPECT_EQ(h.log.text.size(), 28U + 3072U * 26U + 10U);
}

// Keeps every percentage written into the progress field on its way to the screen.
class PercentageLog : public Console {
  public:
    explicit PercentageLog(Console& screen) : screen_(screen) {}
    void Write(std::string_view text) override {
        // A write straight after ToField that ends in " %" is a percentage, and its first three
        // characters, e.g. " 50", are the number; any other write clears the flag.
        if (at_field_ && text.ends_with(" %")) {
            percentages.push_back(std::stoi(std::string(text.substr(0, 3))));
        }
        at_field_ = false;
        screen_.Write(text);
    }
    void WriteUtf8(std::string_view text) override { screen_.WriteUtf8(text); }
    void WriteGlyph(std::uint8_t byte) override { screen_.WriteGlyph(byte); }
    void SaveField() override { screen_.SaveField(); }
    void ToField() override {
        at_field_ = true;
        screen_.ToField();
    }
    void ClearToEnd() override { screen_.ClearToEnd(); }
    std::optional<std::uint8_t> ReadKey() override { return screen_.ReadKey(); }

    std::vector<int> percentages;

  private:
    Console& screen_;
    bool at_field_ = false;
};

TEST(DownloadFile, PercentagesOfABigFileRiseSteadilyToAHundred) {
    Download h;
    TempDir::Write("FULL.S19", EightByteRecords(3072));
    h.script.after_pairs[TestPrograms::kPairs + 3072 * 13 + 5] = {{kDone}};
    PercentageLog log(h.console);
    // Sends console writes through the log but keeps the harness's port and clock.
    StageLink link{log, h.port, h.clock};
    const BoardSet set = h.programs.Set();
    DownloadFile(link, "FULL.S19", set);
    // The bootstrap's 256 and the programmer's 14, then the file's pairs.
    ASSERT_EQ(log.percentages.size(), 256U + 14U + 3072U * 13U + 5U);
    // Index 270 = 256 + 14, the file's first pair.
    const std::vector<int> file(log.percentages.begin() + 270, log.percentages.end());
    EXPECT_TRUE(std::is_sorted(file.begin(), file.end()));
    EXPECT_EQ(file.front(), 0);
    // The middle of 39,941 percentages must read 50, so the rise follows the pairs sent.
    EXPECT_EQ(file[file.size() / 2], 50);
    EXPECT_EQ(file.back(), 100);
}

struct ReportCase {
    const char* name;
    Answer report; // after the ACK of the end record's last pair
    std::string result;
};

class Report : public ::testing::TestWithParam<ReportCase> {};

TEST_P(Report, ShowsWhatTheProgrammerSaid) {
    Download h;
    TempDir::Write("SAMPMON.S19", kSample);
    h.script.after_pairs[kLastPair] = GetParam().report;
    EXPECT_TRUE(h.Run("SAMPMON.S19"));
    EXPECT_EQ(h.Screen(), kHead + "Sending File  SAMPMON.S19 : 100 %.............Pass\n" +
                              "Transfer and Protect Data : " + GetParam().result + "\n" +
                              kFailLine);
    // The port is restored once, inside the failing stage.
    EXPECT_EQ(h.log.restores, 1);
}

// A report is a NAK and a code: '1', '3', or '2' followed by a four-character address shown with
// an H. Any other code shows in decimal ('x' is 120). A report that does not start with NAK still
// takes its second byte as the code. Address bytes are drawn as CP437 glyphs, so a newline shows
// as ◙. A short or missing report times out with a bell, and Esc during the wait is a user stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, Report,
    ::testing::Values(
        ReportCase{"FormatError", {{kNak, '1'}}, "......Format S19 Error"},
        ReportCase{"VerifyFailed", {{kNak, '2', 'B', '1', '2', '3'}}, "Transfer Error = B123H"},
        ReportCase{"ChecksumError", {{kNak, '3'}}, "........Checksum Error"},
        ReportCase{"OtherCode", {{kNak, 'x'}}, "Echo From Target = 120"},
        ReportCase{"StrayByteThenCode", {{'?', 0}}, "Echo From Target = 0"},
        ReportCase{"NoReport", {}, "<BEL>..............Time Out"},
        ReportCase{"NoCode", {{kNak}}, "<BEL>..............Time Out"},
        ReportCase{"AddressCut",
                   {{kNak, '2', 'B', '1'}},
                   "Transfer Error = B1<BEL>..............Time Out"},
        ReportCase{
            "ControlByteInAddress", {{kNak, '2', 'B', '\n', '2', '3'}}, "Transfer Error = B◙23H"},
        ReportCase{"UserStop", {{}, 5, true}, ".............User Stop"},
        ReportCase{"UserStopWaitingForTheCode", {{kNak}, 5, true}, ".............User Stop"}),
    [](const auto& info) { return info.param.name; });

TEST(DownloadFile, ARefusedRecordStopsTheSendingPass) {
    Download h;
    TempDir::Write("sampmon.s19", kSample);
    // Pair 15 of the file is the S1 record's last pair, its checksum; a NAK with '3' stops the
    // sending at once.
    h.script.pairs[TestPrograms::kPairs + 15] = {{kNak, '3'}}; // the S1 record's checksum pair
    EXPECT_TRUE(h.Run("sampmon.s19"));
    EXPECT_EQ(h.Screen(),
              kHead + "Sending File  sampmon.s19 : ........Checksum Error\n" + kFailLine);
    // The programmer's 28 characters and the file's first 30 (16 + 14): the end record is never
    // sent.
    EXPECT_EQ(h.log.text.size(), 28U + 30U);
}

TEST(DownloadFile, ATimeOutInTheFileShowsItsPercentage) {
    Download h;
    TempDir::Write("A.S19", kSample);
    // No answer to pair 15 of 20 times out at 15/20 = 75 %.
    h.script.pairs[TestPrograms::kPairs + 15] = {};
    EXPECT_TRUE(h.Run("A.S19"));
    EXPECT_EQ(h.Screen(),
              kHead + "Sending File        A.S19 :  75 %.........Time Out\n" + kFailLine);
}

TEST(DownloadFile, BlankLinesOnlySendNothingAndTimeOutAtTheReport) {
    Download h;
    TempDir::Write("BLANK.S19", "\r\n\r\n\r\n");
    EXPECT_TRUE(h.Run("BLANK.S19"));
    // With no pair to send, no percentage is ever written, so the field shows only dots and Pass.
    EXPECT_EQ(h.Screen(), kHead + "Sending File    BLANK.S19 : .............Pass\n" +
                              "Transfer and Protect Data : <BEL>..............Time Out\n" +
                              kFailLine);
    EXPECT_EQ(h.log.text.size(), 28U);
}

TEST(DownloadFile, ALongNamePushesTheField) {
    Download h;
    TempDir::Write("a-rather-long-name.s19", kSample);
    h.script.after_pairs[kLastPair] = {{kDone}};
    EXPECT_FALSE(h.Run("a-rather-long-name.s19"));
    // Names are right-aligned in 12 columns (SAMPMON.S19 gets one pad space, A.S19 seven); a
    // longer name keeps only the separating space and pushes the colon right.
    EXPECT_NE(h.Screen().find("Sending File a-rather-long-name.s19 : 100 %.............Pass\n"),
              std::string::npos);
}

struct RefusedFileCase {
    const char* name;
    std::string file;  // name on the command line
    std::string bytes; // written to the file, unless empty
    std::string line;
};

class RefusedFile : public ::testing::TestWithParam<RefusedFileCase> {};

TEST_P(RefusedFile, StopsBeforeAnyByteGoesToTheBoard) {
    Download h;
    // An empty bytes value leaves the file unwritten, which is how the not-found cases are made.
    if (!GetParam().bytes.empty()) {
        TempDir::Write(GetParam().file, GetParam().bytes);
    }
    EXPECT_TRUE(h.Run(GetParam().file));
    EXPECT_EQ(h.Screen(),
              "<BEL>" + GetParam().line + "\nDownload Monitors Program : ..................Fail\n");
    // The file is checked before even the wake-up byte goes out.
    EXPECT_TRUE(h.log.sent.empty());
    EXPECT_EQ(h.log.restores, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFile,
    ::testing::Values(RefusedFileCase{"NotFound", "NOFILE.S19", "",
                                      "File \"  NOFILE.S19\" Error : ........File Not Found"},
                      RefusedFileCase{"NotFoundTwelve", "SAMPMON1.S19", "",
                                      "File \"SAMPMON1.S19\" Error : ........File Not Found"},
                      RefusedFileCase{"NotFoundPath", "no/such/dir.s19", "",
                                      "File \"no/such/dir.s19\" Error : ........File Not Found"},
                      RefusedFileCase{"OutsideTheWindow", "LOW.S19",
                                      "S00600004844521B\r\n\r\nS1051000AABB00\r\nS9030000FC\r\n",
                                      "File \"     LOW.S19\" Error : ..Line 3 Address Error"},
                      RefusedFileCase{"OddLength", "ODD.S19", "S105A000AABBF5 \r\nS9030000FC\r\n",
                                      "File \"     ODD.S19\" Error : .....Line 1 Odd Length"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace morvelin::testing
