// The screens of a run once the display is set up: frame, title screen, the menu loops and
// what each item opens, save now and the exit question.
#pragma once

#include "run_state.h"

namespace vintrel {

void draw_frame(RunState& run);
void show_title_screen(RunState& run);
void run_main_menu(RunState& run);

// Backslash rule, pack, write the file, unpack again.
void save_now(RunState& run);
// Backslash rule and pack; when the block differs from the reference copy, asks whether to
// make the changes permanent and writes the file on yes. Leaves the block packed.
void exit_question(RunState& run);

} // namespace vintrel
