/*
 * Tests the two EEPROM switch stages, which first send their own image through the bootstrap and
 * then wait for the board's reply. Each case scripts that reply, then checks the result line, the
 * image that was sent, that there was a single line setting, and whether the port was restored.
 */
#include "eeprom_switch.h"
#include "link_protocol.h"
#include "stage_harness.h"

#include <gtest/gtest.h>

namespace morvelin::testing {
namespace {

constexpr const char* kPassLine = "Sending Bootstrap Startup : 100 %.............Pass\n";

struct SwitchCase {
    const char* name;
    bool disable;
    std::optional<Answer> reply; // after the 256th echo
    bool fails;
    std::string screen; // after the bootstrap line
};

class Switch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switch, AnswersWithItsResultLine) {
    const SwitchCase& c = GetParam();
    StageHarness h;
    // Opened on port 2, unlike the other stage tests here.
    h.Open(2);
    h.script.after_image = c.reply;
    const BoardSet set = h.programs.Set();
    EXPECT_EQ(h.Fails([&] {
        if (c.disable) {
            DisableInternalEeprom(h.link, set);
        } else {
            EnableInternalEeprom(h.link, set);
        }
    }),
              c.fails);
    EXPECT_EQ(h.Screen(), kPassLine + c.screen);
    const auto& image = c.disable ? h.programs.disable : h.programs.enable;
    EXPECT_TRUE(std::equal(image.begin(), image.end(), h.log.image.begin()));
    EXPECT_EQ(h.log.settings.size(), 1U) << "everything at 1200 baud";
    EXPECT_EQ(h.log.restores, c.fails ? 1 : 0);
}

// Order matters: ACK then done completes, while done then ACK is an echo fail. A NAK also shows as
// an echo fail. Esc during the wait neither stops nor ends it, so with only an ACK it still
// completes, and with no reply it still times out.
INSTANTIATE_TEST_SUITE_P(
    Cases, Switch,
    ::testing::Values(
        SwitchCase{"Disable", true, Answer{{kAck, kDone}}, false,
                   "<BEL>Disable 512 Byte EEPROM   : ..............Complete\n"},
        SwitchCase{"Enable", false, Answer{{kAck, kDone}, 2}, false,
                   "<BEL>Enable 512 Byte EEPROM    : ..............Complete\n"},
        SwitchCase{"EscDoesNothing", false, Answer{{kAck}, 300, true}, false,
                   "<BEL>Enable 512 Byte EEPROM    : ..............Complete\n"},
        SwitchCase{"DisableTimeOut", true, std::nullopt, true,
                   ".........Time Out\n<BEL>Disable 512 Byte EEPROM   : ..................Fail\n"},
        SwitchCase{"EnableTimeOut", false, Answer{{}, 1, true}, true,
                   ".........Time Out\n<BEL>Enable 512 Byte EEPROM    : ..................Fail\n"},
        SwitchCase{"DisableEchoFail", true, Answer{{kDone, kAck}}, true,
                   "........Echo Fail\n<BEL>Disable 512 Byte EEPROM   : ..................Fail\n"},
        SwitchCase{"EnableNak", false, Answer{{0x15, '2'}}, true,
                   "........Echo Fail\n<BEL>Enable 512 Byte EEPROM    : ..................Fail\n"}),
    [](const auto& info) { return info.param.name; });

TEST(Switch, ABootstrapFailureEndsWithTheBootstrapLine) {
    StageHarness h;
    h.Open();
    // A wrong echo, 77, on the third image byte fails the bootstrap itself. Its line shows the
    // value in decimal, it is followed by the bootstrap's own failure line, and no switch line is
    // written.
    h.script.echoes[3] = {{77}};
    const BoardSet set = h.programs.Set();
    EXPECT_TRUE(h.Fails([&] { DisableInternalEeprom(h.link, set); }));
    EXPECT_EQ(h.Screen(), "Sending Bootstrap Startup : .............Echo Fail77\n"
                          "<BEL>Download Bootstrap Files  : ..................Fail\n");
}

} // namespace
} // namespace morvelin::testing
