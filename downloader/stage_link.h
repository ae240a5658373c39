// What every stage works through, and the stage failure that ends a run.
#pragma once

#include "clock.h"
#include "console.h"
#include "serial_port.h"

#include <string_view>

namespace morvelin {

struct StageLink {
    Console& console;
    SerialPort& port;
    Clock& clock;
};

// Thrown by FailStage once the failure is on the screen and the port is restored; the run flow
// turns it into the failed run's exit status.
struct StageFailure {};

enum class Bell { kRing, kSilent };

// Writes (a bell and) the stage's failure line, restores the port and ends the run.
[[noreturn]] void FailStage(StageLink& link, std::string_view failure_line,
                            Bell bell = Bell::kRing);

} // namespace morvelin
