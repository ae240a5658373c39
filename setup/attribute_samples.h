// What the terminal colour page shows besides its fields: every attribute 0-127 as a number
// in its own colours, and one sample line in each of the five terminal colours.
#pragma once

#include "run_state.h"

namespace vintrel {

void draw_attribute_grid(RunState& run);
void draw_attribute_samples(RunState& run);

} // namespace vintrel
