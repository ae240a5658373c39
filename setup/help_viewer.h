// The online help: a full-screen viewer of LUMERA.HLP on one topic (found like LUMERA.PRM),
// page by page with PgUp/PgDn over a ten-page history. It returns with the screen, the cursor
// position and the cursor's visibility exactly as they were. Called by the help-aware key read
// on Alt-Z with the current help topic.
#pragma once

namespace vintrel {

struct RunState;

void show_help(RunState& run, int topic);

} // namespace vintrel
