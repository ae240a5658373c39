// The whole run of vintrel: command line, loading, the screens, saving and the hand-back.
#pragma once

#include "screen/backend.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vintrel {

// Opens the display once the block is loaded; may throw screen::StartError.
using BackendOpener = std::function<screen::Backend&()>;

// Returns the exit status: 255 after a start error (written to `out`), else 0.
int run_vintrel(const std::vector<std::string>& args, const BackendOpener& open_backend,
                std::ostream& out);

} // namespace vintrel
