#include "colour_page.h"

namespace vintrel {

void run_colour_page(RunState& /*run*/) {}

} // namespace vintrel
