// Reading and updating the parameter file. An update writes block bytes 10-1189 at file
// offset 10 of an existing regular file and nothing else: no create, no truncate.
#pragma once

#include "param_block.h"

#include <string>

namespace vintrel {

// Up to the first 1190 bytes of the file into `bytes` (the rest left as it was).
// False when the file cannot be opened or read.
bool load_parameter_file(const std::string& path, BlockBytes& bytes);

// False, with the file untouched, when it cannot be opened for update.
bool save_parameter_file(const std::string& path, const BlockBytes& bytes);

} // namespace vintrel
