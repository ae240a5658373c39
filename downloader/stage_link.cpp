/*
 * Ends a failing stage: an optional bell, the failure line, a port restore, then a thrown
 * StageFailure.
 */
#include "stage_link.h"

#include "screen_texts.h"

namespace morvelin {

void FailStage(StageLink& link, std::string_view failure_line, Bell bell) {
    if (bell == Bell::kRing) {
        link.console.Write(text::kBell);
    }
    WriteLine(link.console, failure_line);
    link.port.RestorePort();
    throw StageFailure{};
}

} // namespace morvelin
