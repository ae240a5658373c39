/*
 * Runs the /D and /E actions. Each sends its switch image through SendBootstrap, then waits for
 * one reply, which must be the ACK byte, before ringing the bell and printing its completion text.
 * A SwitchAction holds what differs between the two actions: whether an echo failure shows the
 * byte, and the completion and failure texts.
 */
#include "eeprom_switch.h"

#include "bootstrap_start.h"
#include "link_protocol.h"
#include "reply_wait.h"
#include "screen_texts.h"

namespace morvelin {
namespace {

struct SwitchAction {
    EchoReport echo;
    std::string_view complete;
    std::string_view fail;
};

constexpr SwitchAction kDisable = {EchoReport::kWithValue, text::kDisableComplete,
                                   text::kDisableFail};
constexpr SwitchAction kEnable = {EchoReport::kPlain, text::kEnableComplete, text::kEnableFail};

void SwitchInternalEeprom(StageLink& link, BootstrapImage image, const SwitchAction& action) {
    SendBootstrap(link, image, action.echo);
    // Esc has no effect here; the done byte that follows the ACK is left unread.
    const Reply reply = ReplyWait(link, TimeOut::kOn, EscTest::kOff);
    // A time-out and a wrong byte both fail the stage with the action's own failure text.
    if (reply == Reply::kTimeOut) {
        WriteLine(link.console, text::kTimeOut);
        FailStage(link, action.fail);
    }
    if (link.port.last_received_byte() != kAck) {
        WriteLine(link.console, text::kSwitchEchoFail);
        FailStage(link, action.fail);
    }
    link.console.Write(text::kBell);
    WriteLine(link.console, action.complete);
}

} // namespace

void DisableInternalEeprom(StageLink& link, const BoardSet& programs) {
    SwitchInternalEeprom(link, programs.eeprom_disable, kDisable);
}

void EnableInternalEeprom(StageLink& link, const BoardSet& programs) {
    SwitchInternalEeprom(link, programs.eeprom_enable, kEnable);
}

} // namespace morvelin
