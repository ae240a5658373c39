// SEAM — window colour page. Must become: the page that walks the six terminal windows and
// cycles background, foreground and hi-lighted colour of each window's colour pair in the
// block (offsets 10-36, never the blink bit), with the sample window and the colour bar.
// Called from the main menu with the help topic already set. Until then it returns at once
// and the main menu is shown again.
#pragma once

namespace vintrel {

struct RunState;

void run_colour_page(RunState& run);

} // namespace vintrel
