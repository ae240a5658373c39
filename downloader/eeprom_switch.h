// The /D and /E actions: a switch image through the bootstrap start-up, then its one answer.
#pragma once

#include "board_set.h"
#include "stage_link.h"

namespace morvelin {

// Each returns only on success; every failure ends the run.
void DisableInternalEeprom(StageLink& link, const BoardSet& programs);
void EnableInternalEeprom(StageLink& link, const BoardSet& programs);

} // namespace morvelin
