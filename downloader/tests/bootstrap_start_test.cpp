/*
 * Tests SendBootstrap against a StageHarness whose scripted board echoes the image. Each failure
 * case puts one fault on a single image byte, then checks the screen, that nothing was sent after
 * that byte, and that the port was restored exactly once. Two more tests cover a passing run with
 * wake-up noise and ordinary keys, and slow echoes that still arrive within the time-out.
 */
#include "bootstrap_start.h"
#include "link_protocol.h"
#include "stage_harness.h"

#include <gtest/gtest.h>

namespace morvelin::testing {
namespace {

constexpr const char* kFailLine = "<BEL>Download Bootstrap Files  : ..................Fail\n";

struct BootstrapCase {
    const char* name;
    EchoReport report;
    int byte;      // the image byte the fault hits
    Answer answer; // what comes instead of its echo
    std::string screen;
};

class BootstrapFailure : public ::testing::TestWithParam<BootstrapCase> {};

TEST_P(BootstrapFailure, ShowsItsLineAndStops) {
    const BootstrapCase& c = GetParam();
    StageHarness h;
    h.Open();
    // echoes is keyed by the 1-based number of the image byte. Exactly c.byte bytes go out, the
    // last of them the faulty one.
    h.script.echoes[c.byte] = c.answer;
    EXPECT_TRUE(h.Fails([&] { SendBootstrap(h.link, h.programs.loader, c.report); }));
    EXPECT_EQ(h.Screen(), c.screen);
    EXPECT_EQ(h.log.image.size(), static_cast<std::size_t>(c.byte)) << "nothing sent after it";
    EXPECT_EQ(h.log.restores, 1);
}

// The percentage is the failing byte's number over 256, rounded half up: byte 1 gives 0, byte 2
// gives 1 (0.78), byte 32 gives 13 (12.5), byte 128 gives 50. An echo fail replaces the percentage
// with dots, and kWithValue adds the echoed byte in decimal. An echo 600 hundredths late is a
// time-out, while the slow test's 500 passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootstrapFailure,
    ::testing::Values(
        BootstrapCase{"NoBoard",
                      EchoReport::kPlain,
                      1,
                      {},
                      std::string("Sending Bootstrap Startup :   0 %.........Time Out\n") +
                          kFailLine},
        BootstrapCase{"TimeOutRoundsHalfUp",
                      EchoReport::kPlain,
                      32,
                      {},
                      std::string("Sending Bootstrap Startup :  13 %.........Time Out\n") +
                          kFailLine},
        BootstrapCase{"EscAtByte128",
                      EchoReport::kPlain,
                      128,
                      {{}, 0, true},
                      std::string("Sending Bootstrap Startup :  50 %<BEL>........User Stop\n") +
                          kFailLine},
        BootstrapCase{"EchoFailOnLastByteOverwritesField",
                      EchoReport::kPlain,
                      256,
                      {{0x00}},
                      std::string("Sending Bootstrap Startup : .............Echo Fail\n") +
                          kFailLine},
        BootstrapCase{"DisableImageShowsZero",
                      EchoReport::kWithValue,
                      5,
                      {{0x00}},
                      std::string("Sending Bootstrap Startup : .............Echo Fail0\n") +
                          kFailLine},
        BootstrapCase{"DisableImageShowsDecimal",
                      EchoReport::kWithValue,
                      200,
                      {{200}},
                      std::string("Sending Bootstrap Startup : .............Echo Fail200\n") +
                          kFailLine},
        BootstrapCase{"LateEchoIsATimeOut",
                      EchoReport::kPlain,
                      2,
                      {{0x08}, 600},
                      std::string("Sending Bootstrap Startup :   1 %.........Time Out\n") +
                          kFailLine}),
    [](const auto& info) { return info.param.name; });

TEST(Bootstrap, SendsWakeUpThenTheImageAndPasses) {
    StageHarness h;
    h.Open();
    h.script.on_wake = {{0x00, 0xFF, 0x12}}; // what a waking chip may say is drained
    h.keys = {'a', 'b'};                     // keys other than Esc change nothing
    EXPECT_FALSE(h.Fails([&] { SendBootstrap(h.link, h.programs.enable, EchoReport::kPlain); }));
    EXPECT_EQ(h.Screen(), "Sending Bootstrap Startup : 100 %.............Pass\n");
    // 257 bytes: the wake-up byte and then the 256 image bytes.
    ASSERT_EQ(h.log.sent.size(), 257U);
    EXPECT_EQ(h.log.sent.front(), kWakeUp);
    EXPECT_TRUE(
        std::equal(h.programs.enable.begin(), h.programs.enable.end(), h.log.image.begin()));
    // 10 hundredths on the fake clock are the 100 ms the waking chip is given.
    EXPECT_GE(h.clock.now(), 10) << "100 ms given to the waking chip";
    EXPECT_EQ(h.log.restores, 0);
}

TEST(Bootstrap, SlowEchoesWithinTheTimeOutPass) {
    StageHarness h;
    h.Open();
    // n runs 1, 52, 103, 154, 205, 256: six bytes spread out up to the last one, each echoed
    // correctly but 500 late.
    for (int n = 1; n <= 256; n += 51) {
        h.script.echoes[n] = {{h.programs.loader[static_cast<std::size_t>(n - 1)]}, 500};
    }
    EXPECT_FALSE(h.Fails([&] { SendBootstrap(h.link, h.programs.loader, EchoReport::kPlain); }));
    EXPECT_EQ(h.Screen(), "Sending Bootstrap Startup : 100 %.............Pass\n");
}

} // namespace
} // namespace morvelin::testing
