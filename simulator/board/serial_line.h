// One direction of a serial line: its level (1 = mark, idle) as a list of changes over
// simulated time. The driving end appends changes in time order; the one receiver reads
// levels at non-decreasing times, which lets it forget the past.
#pragma once

#include "sim_time.h"

#include <deque>
#include <optional>

namespace board {

class SerialLine {
  public:
    // Drive the line to `level` from time t on (t not before the last change).
    void drive(Cycles t, bool level);
    // Level at time t; later calls must not ask for an earlier time.
    bool level_at(Cycles t);
    // Time of the first change to 0 at or after t, if one is known.
    std::optional<Cycles> next_fall(Cycles t) const;
    // Time from which the line is known to stay at its last level.
    Cycles last_change() const;
    // Level from the last known change on.
    bool final_level() const;
    void reset(bool level);

  private:
    struct Change {
        Cycles time;
        bool level;
    };
    bool current_ = true; // level before the first queued change
    Cycles current_since_ = 0;
    std::deque<Change> changes_;
};

} // namespace board
