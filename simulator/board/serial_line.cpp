/*
 * Records a serial line as the level last applied plus a queue of future level changes in time
 * order. `drive` appends changes; `level_at` applies and drops those due by a given time, so calls
 * must come with non-decreasing times. `next_fall` and `last_change` look across both parts
 * without changing them.
 */
#include "serial_line.h"

namespace board {

void SerialLine::drive(Cycles t, bool level) {
    // A drive to the level the line will already have adds nothing.
    if (final_level() == level)
        return;
    // A change at or after `t` is dropped. For example, high then low at the same t leaves the
    // line as it was.
    if (!changes_.empty() && changes_.back().time >= t) {
        // A change at the same instant replaces the previous one.
        changes_.pop_back();
        if (final_level() == level)
            return;
    }
    changes_.push_back({t, level});
}

bool SerialLine::level_at(Cycles t) {
    // Applied changes are discarded, so a later call with an earlier t cannot see them.
    while (!changes_.empty() && changes_.front().time <= t) {
        current_ = changes_.front().level;
        current_since_ = changes_.front().time;
        changes_.pop_front();
    }
    return current_;
}

std::optional<Cycles> SerialLine::next_fall(Cycles t) const {
    // A fall already applied at or after `t` counts, as well as queued ones.
    if (!current_ && current_since_ >= t)
        return current_since_;
    for (const Change& c : changes_)
        if (!c.level && c.time >= t)
            return c.time;
    return std::nullopt;
}

Cycles SerialLine::last_change() const {
    return changes_.empty() ? current_since_ : changes_.back().time;
}

bool SerialLine::final_level() const {
    return changes_.empty() ? current_ : changes_.back().level;
}

// Drops all pending changes and sets the level as if held since time 0.
void SerialLine::reset(bool level) {
    changes_.clear();
    current_ = level;
    current_since_ = 0;
}

} // namespace board
