#include "port_page.h"

namespace vintrel {

void run_port_page(RunState& /*run*/) {}

} // namespace vintrel
