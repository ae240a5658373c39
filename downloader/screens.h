// The start banner and the help screen.
#pragma once

#include "console.h"

namespace morvelin {

void ShowBanner(Console& console, int port);
void ShowHelp(Console& console);

} // namespace morvelin
