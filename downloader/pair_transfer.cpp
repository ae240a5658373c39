/*
 * Sends stage text to the board two characters at a time and waits for a one-byte answer after
 * each pair. ACK continues; any other byte is a refusal, whose code byte follows and replaces the
 * percentage in the progress field. The PairCount runs across every line of a stage, so the
 * percentage rises over the whole programmer rather than restarting per line. Every failure writes
 * its result and then calls FailStage with the stage's end line.
 */
#include "pair_transfer.h"

#include "link_protocol.h"
#include "nak_codes.h"
#include "progress_field.h"
#include "reply_wait.h"
#include "screen_texts.h"

namespace morvelin {

void SendLineInPairs(StageLink& link, std::string_view line, PairCount& count,
                     std::string_view failure_line) {
    Console& console = link.console;
    std::size_t next = 0;
    while (next < line.size()) {
        // Both characters go out back to back.
        link.port.SendByte(static_cast<std::uint8_t>(line[next++]));
        ++count.sent;
        if (next < line.size()) {
            link.port.SendByte(static_cast<std::uint8_t>(line[next++]));
            ++count.sent;
        }
        ShowProgress(console, count.sent, count.total, ClearRest::kYes);

        const Reply reply = ReplyWait(link, TimeOut::kOn, EscTest::kOn);
        if (reply == Reply::kEsc) {
            WriteLine(console, text::kUserStop);
            FailStage(link, failure_line);
        }
        if (reply == Reply::kTimeOut) {
            WriteLine(console, text::kTimeOut);
            FailStage(link, failure_line);
        }
        // Only ACK continues; any other byte, kDone included, is handled as a refusal.
        if (link.port.last_received_byte() == kAck) {
            continue;
        }

        // A refusal: its code follows at once and overwrites the percentage. The wait is
        // bounded so that a stray byte cannot hold the run for ever.
        console.ToField();
        const Reply code = ReplyWait(link, TimeOut::kOn, EscTest::kOn);
        if (code == Reply::kEsc) {
            WriteLine(console, text::kUserStop);
        } else if (code == Reply::kTimeOut) {
            WriteLine(console, text::kTimeOut);
        } else {
            const NakCode* known = FindNakCode(kPairNakCodes, link.port.last_received_byte());
            WriteLine(console, known != nullptr ? known->message : text::kAcknowledgeError);
        }
        FailStage(link, failure_line);
    }
}

void SendEepromProgrammer(StageLink& link, std::span<const std::string_view> lines,
                          std::size_t total) {
    link.console.Write(text::kProgrammerTitle);
    link.console.SaveField();
    PairCount count{0, total};
    // The delay gives the RAM loader's start ACK time to arrive, so the drain removes it and it is
    // not taken as the first pair's answer.
    link.clock.Delay(kSettleTime);
    link.port.DrainInput(link.port.selected_port()); // the RAM loader's start ACK
    for (std::string_view line : lines) {
        if (!line.empty()) {
            SendLineInPairs(link, line, count, text::kMonitorsFail);
        }
    }
    WriteLine(link.console, text::kPass);
}

} // namespace morvelin
