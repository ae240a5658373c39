#include "reply_wait.h"

#include "link_protocol.h"

namespace morvelin {

void TimeOutCount::See(int hundredths) {
    if ((hundredths & 16) == 0) {
        if (armed_) {
            ++count_;
            armed_ = false;
        }
    } else {
        armed_ = true;
    }
}

bool TimeOutCount::expired() const {
    return count_ >= kTimeOutCounts;
}

Reply ReplyWait(StageLink& link, TimeOut time_out, EscTest esc_test) {
    const int port = link.port.selected_port();
    TimeOutCount count;
    for (;;) {
        const bool got = link.port.PollByte(port);
        if (time_out == TimeOut::kOn) {
            count.See(link.clock.Hundredths());
        }
        if (esc_test == EscTest::kOn) {
            // Other keys are taken and thrown away.
            const auto key = link.console.ReadKey();
            if (key && *key == kEscKey) {
                return Reply::kEsc;
            }
        }
        // A reply in the same pass as the last count is still a time-out.
        if (count.expired()) {
            return Reply::kTimeOut;
        }
        if (got) {
            return Reply::kReceived;
        }
        link.clock.Idle(link.port.ring(port));
    }
}

} // namespace morvelin
