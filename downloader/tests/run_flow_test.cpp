/*
 * Tests Run, the whole flow from arguments to exit status, over the scripted console, port, clock
 * and test programs of StageHarness. RunHarness adds a temporary directory for S19 files and hands
 * the harness parts to Run. The tests check which arguments show help or nothing without making a
 * device, and the port chosen by a switch or taken by default. They also check that every device
 * made is restored once, the exit status, and whole screens against golden files.
 */
#include "golden.h"
#include "link_protocol.h"
#include "run_flow.h"
#include "stage_harness.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace morvelin::testing {
namespace {

struct RunHarness : StageHarness {
    int Run(std::vector<std::string> arguments) {
        return morvelin::Run(arguments, console, port, clock, programs.Set());
    }
    TempDir dir;
};

TEST(Run, HelpAndNothingLeaveThePortAlone) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"/?"}, {"/x"}, {"/"}, {"A.S19", "/3"}, {"a", "/1", "b"}}) {
        RunHarness h;
        EXPECT_EQ(h.Run(arguments), kExitSuccess);
        EXPECT_TRUE(h.Screen().starts_with("\n╔═")) << h.Screen();
        EXPECT_NE(h.Screen().find("*** Menu Help Bootstrap Download ***"), std::string::npos);
        EXPECT_EQ(h.devices_made, 0);
    }
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"A.S19", "COM2"}, {"/2", "A.S19"}, {"/E", "COM2"}}) {
        RunHarness h;
        EXPECT_EQ(h.Run(arguments), kExitSuccess);
        EXPECT_EQ(h.Screen(), "");
        EXPECT_EQ(h.devices_made, 0);
    }
}

TEST(Run, ADownloadOnCom2) {
    RunHarness h;
    TempDir::Write("SAMPMON.S19", "S105A000AABBF5\r\nS9030000FC\r\n");
    // The sample file is 14 plus 10 characters, 12 pairs after the programmer's, so kDone answers
    // its last pair.
    h.script.after_pairs[TestPrograms::kPairs + 12] = {{kDone}};
    EXPECT_EQ(h.Run({"SAMPMON.S19", "/2"}), kExitSuccess);
    EXPECT_EQ(h.device_port, 2);
    EXPECT_EQ(h.log.restores, 1);
    const std::string screen = h.Screen();
    EXPECT_NE(screen.find("╝\nStart to Download on Com2 : ...........Esc to Stop\n"
                          "Sending Bootstrap Startup : 100 %"),
              std::string::npos);
    EXPECT_TRUE(screen.ends_with("<BEL>Download Monitors Program : ..............Complete\n"));
}

TEST(Run, AFailedStageExitsWithOne) {
    RunHarness h;
    // Without a port switch Com1 is used; it is opened once at 1200 baud and restored, and nothing
    // is sent since the file is missing.
    EXPECT_EQ(h.Run({"NOFILE.S19"}), kExitStageFailure);
    EXPECT_EQ(h.device_port, 1);
    EXPECT_EQ(h.log.restores, 1);
    ASSERT_EQ(h.log.settings.size(), 1U);
    EXPECT_EQ(h.log.settings[0].baud, 1200);
    EXPECT_TRUE(h.log.sent.empty());
    EXPECT_TRUE(h.Screen().ends_with("Start to Download on Com1 : ...........Esc to Stop\n"
                                     "<BEL>File \"  NOFILE.S19\" Error : ........File Not Found\n"
                                     "Download Monitors Program : ..................Fail\n"));
}

TEST(Run, TheSwitchShowsTheBannerWithItsPort) {
    RunHarness h;
    h.script.after_image = Answer{{kAck, kDone}};
    EXPECT_EQ(h.Run({"/e", "/2"}), kExitSuccess);
    EXPECT_NE(h.Screen().find("Start to Download on Com2 : ...........Esc to Stop\n"
                              "Sending Bootstrap Startup : 100 %.............Pass\n"
                              "<BEL>Enable 512 Byte EEPROM    : ..............Complete\n"),
              std::string::npos);
    EXPECT_EQ(h.log.restores, 1);

    RunHarness silent;
    // The board answers nothing here, so the stage fails.
    EXPECT_EQ(silent.Run({"/D"}), kExitStageFailure);
    EXPECT_TRUE(
        silent.Screen().ends_with("<BEL>Disable 512 Byte EEPROM   : ..................Fail\n"));
}

// board scripts the answers before the run; status is the expected exit code.
struct GoldenRun {
    const char* golden;
    std::vector<std::string> arguments;
    std::function<void(BoardScript&)> board;
    int status;
};

class WholeScreen : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(WholeScreen, MatchesItsGoldenFile) {
    const GoldenRun& run = GetParam();
    RunHarness h;
    TempDir::Write("SAMPMON.S19", "S00600004844521B\r\nS105A000AABBF5\r\nS9030000FC\r\n");
    run.board(h.script);
    EXPECT_EQ(h.Run(run.arguments), run.status);
    EXPECT_EQ(h.Screen(), ReadGolden(run.golden));
    // Each device made is restored exactly once; help makes none.
    EXPECT_EQ(h.log.restores, h.devices_made);
}

// The golden sample adds a 16-character line, 8 more pairs: 8 plus 12 gives 20.
constexpr int kSampleLastPair = TestPrograms::kPairs + 20;

INSTANTIATE_TEST_SUITE_P(
    Runs, WholeScreen,
    ::testing::Values(
        GoldenRun{"help.txt", {"/?"}, [](BoardScript&) {}, kExitSuccess},
        GoldenRun{"download_com2.txt",
                  {"SAMPMON.S19", "/2"},
                  [](BoardScript& b) {
                      b.after_pairs[kSampleLastPair] = {{kDone}, 250};
                  },
                  kExitSuccess},
        GoldenRun{"verify_failed.txt",
                  {"SAMPMON.S19", "/2"},
                  [](BoardScript& b) {
                      // A NAK with '2' and further bytes after the last pair gives the
                      // failed-verify screen.
                      b.after_pairs[kSampleLastPair] = {{0x15, '2', 'B', '1', '2', '3'}, 250};
                  },
                  kExitStageFailure},
        GoldenRun{"file_not_found.txt", {"NOFILE.S19"}, [](BoardScript&) {}, kExitStageFailure},
        GoldenRun{"disable_com2.txt",
                  {"/d", "/2"},
                  [](BoardScript& b) {
                      b.after_image = Answer{{kAck, kDone}, 2};
                  },
                  kExitSuccess},
        GoldenRun{"enable_time_out.txt", {"/E"}, [](BoardScript&) {}, kExitStageFailure}),
    [](const auto& info) {
        std::string name = info.param.golden;
        // The test name is the golden file name up to its dot, such as download_com2.
        return name.substr(0, name.find('.'));
    });

} // namespace
} // namespace morvelin::testing
