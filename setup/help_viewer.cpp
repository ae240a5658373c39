#include "help_viewer.h"

namespace vintrel {

void show_help(RunState& /*run*/, int /*topic*/) {}

} // namespace vintrel
