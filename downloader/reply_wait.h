// Waiting for one byte from the board, with the time-out counted on the time of day.
#pragma once

#include "stage_link.h"

namespace morvelin {

enum class Reply { kReceived, kTimeOut, kEsc };

enum class TimeOut { kOn, kOff };
enum class EscTest { kOn, kOff };

// The reply, when there is one, is the port's last_received_byte().
Reply ReplyWait(StageLink& link, TimeOut time_out, EscTest esc_test);

// The time-out count: one count each time bit 4 of the hundredths turns 0 (and at once when the
// wait begins while it is 0); kTimeOutCounts counts are the time-out.
class TimeOutCount {
  public:
    void See(int hundredths);
    bool expired() const;
    int count() const { return count_; }

  private:
    int count_ = 0;
    bool armed_ = true;
};

} // namespace morvelin
