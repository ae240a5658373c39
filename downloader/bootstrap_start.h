// Phase A: wake the chip's bootstrap firmware and hand it a 256-byte image, every echo checked.
#pragma once

#include "board_set.h"
#include "stage_link.h"

namespace morvelin {

// Whether an echo failure shows the byte that came back (the disable image's habit).
enum class EchoReport { kPlain, kWithValue };

// Returns once all 256 bytes were echoed; every failure ends the run.
void SendBootstrap(StageLink& link, BootstrapImage image, EchoReport report);

} // namespace morvelin
