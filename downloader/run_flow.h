// From the command line to the program end.
#pragma once

#include "board_set.h"
#include "clock.h"
#include "console.h"
#include "serial_port.h"

#include <span>
#include <string>

namespace morvelin {

inline constexpr int kExitSuccess = 0;      // help, nothing, or the action done
inline constexpr int kExitStageFailure = 1; // the run ended in a stage failure

// Runs the command; the port is restored before it returns. Returns the exit status.
int Run(std::span<const std::string> arguments, Console& console, SerialPort& port, Clock& clock,
        const BoardSet& programs);

} // namespace morvelin
