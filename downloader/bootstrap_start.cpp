/*
 * Sends a bootstrap image to the board one byte at a time, after a wake-up byte and a settle
 * delay. It waits for each byte's echo before sending the next. A progress field is saved just
 * after the title and redrawn for every byte. An Esc, a time-out or an echo that differs from the
 * byte sent fails the stage with the bootstrap failure text.
 */
#include "bootstrap_start.h"

#include "link_protocol.h"
#include "progress_field.h"
#include "reply_wait.h"
#include "screen_texts.h"

#include <string>

namespace morvelin {

void SendBootstrap(StageLink& link, BootstrapImage image, EchoReport report) {
    Console& console = link.console;
    const int port = link.port.selected_port();
    console.Write(text::kBootstrapTitle);
    console.SaveField();
    link.port.SendByte(kWakeUp);
    // The delay comes before the drain so that the first reply read is the echo of the first image
    // byte.
    link.clock.Delay(kSettleTime);
    link.port.DrainInput(port); // whatever the board said while waking up

    // n counts from 1 so that ShowProgress gets the number of bytes sent so far, 256 of 256 on the
    // last pass.
    for (std::size_t n = 1; n <= image.size(); ++n) {
        const std::uint8_t sent = image[n - 1];
        link.port.SendByte(sent);
        const Reply reply = ReplyWait(link, TimeOut::kOn, EscTest::kOn);
        ShowProgress(console, n, image.size(), ClearRest::kNo);
        if (reply == Reply::kEsc) {
            console.Write(text::kBell);
            WriteLine(console, text::kUserStop);
            FailStage(link, text::kBootstrapFail);
        }
        if (reply == Reply::kTimeOut) {
            WriteLine(console, text::kTimeOut);
            FailStage(link, text::kBootstrapFail);
        }
        const std::uint8_t echo = link.port.last_received_byte();
        if (echo != sent) {
            console.ToField();
            console.Write(text::kEchoFail);
            if (report == EchoReport::kWithValue) {
                console.Write(std::to_string(echo));
            }
            console.Write(text::kLineEnd);
            FailStage(link, text::kBootstrapFail);
        }
    }
    WriteLine(console, text::kPass);
}

} // namespace morvelin
