// SEAM — online help. Must become: the full-screen viewer of LUMERA.HLP on one topic (found
// like LUMERA.PRM; topics at fixed byte offsets, pages split by marker lines or by 22 lines,
// PgUp/PgDn with a ten-page history, the status texts on row 24, a message when the file is
// missing), returning with the screen, cursor position and cursor visibility exactly as they
// were. Called by the help-aware key read on Alt-Z with the current help topic.
// Until then it does nothing, so Alt-Z is simply ignored.
#pragma once

namespace vintrel {

struct RunState;

void show_help(RunState& run, int topic);

} // namespace vintrel
