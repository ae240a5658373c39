/*
 * Stands in for the board behind the serial port. Every line setting is logged, and the current
 * baud is that of the last one. At the bootstrap rate the first byte counts as the wake-up and
 * later bytes build the image and are echoed; at any other rate characters collect into text and
 * every second one is answered with an ACK. The script may replace any answer or add one after it.
 * Each answer goes through Deliver, which runs it at once or at a later fake-clock time.
 */
#include "scripted_board.h"

#include "link_protocol.h"

namespace morvelin::testing {

void ScriptedBoard::Configure(const LineSettings& settings) {
    log_.settings.push_back(settings);
}

void ScriptedBoard::StartReceiving(ByteHandler handler) {
    handler_ = std::move(handler);
    if (baud() == kProgrammerBaud) {
        Deliver({script_.on_9600});
    }
}

void ScriptedBoard::Restore() noexcept {
    ++log_.restores;
    handler_ = nullptr;
}

void ScriptedBoard::Deliver(const Answer& answer) {
    // The answer is captured by value because a delayed send runs after Deliver returns; handler_
    // is checked at send time, so bytes due after Restore reach no one.
    auto send = [this, answer] {
        if (answer.press_esc) {
            keys_.push_back(kEscKey);
        }
        for (std::uint8_t byte : answer.bytes) {
            if (handler_) {
                handler_(byte);
            }
        }
    };
    if (answer.delay == 0) {
        send();
    } else {
        clock_.ScheduleAt(clock_.now() + answer.delay, send);
    }
}

void ScriptedBoard::Send(std::uint8_t byte) {
    log_.sent.push_back(byte);
    if (baud() == kBootstrapBaud) {
        if (!woken_) {
            woken_ = byte == kWakeUp;
            Deliver(script_.on_wake);
            return;
        }
        log_.image.push_back(byte);
        // Image bytes are numbered from 1, the same keys script_.echoes uses.
        const int n = static_cast<int>(log_.image.size());
        const auto scripted = script_.echoes.find(n);
        Deliver(scripted != script_.echoes.end() ? scripted->second : Answer{{byte}});
        if (n == kImageSize && script_.after_image) {
            Deliver(*script_.after_image);
        }
        return;
    }
    log_.text += static_cast<char>(byte);
    if (log_.text.size() % 2 == 0) {
        const auto scripted = script_.pairs.find(++pairs_);
        Deliver(scripted != script_.pairs.end() ? scripted->second : Answer{{kAck}});
        if (const auto after = script_.after_pairs.find(pairs_);
            after != script_.after_pairs.end()) {
            Deliver(after->second);
        }
    }
}

} // namespace morvelin::testing
