// The window colour page: walks the six windows of the terminal program and cycles the
// background, foreground and hi-lighted colour of each window's colour pair in the block at
// once (never the blink bit), with a sample window and the colour bar. Called from the main
// menu with the help topic already set; returns on Esc.
#pragma once

namespace vintrel {

struct RunState;

void run_colour_page(RunState& run);

} // namespace vintrel
