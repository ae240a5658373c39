// Where LUMERA.PRM and LUMERA.HLP are looked for: the current directory first, then the
// directory named by the LUMERA environment variable.
#pragma once

#include <string>

namespace vintrel {

// The terminal program kept such paths in a 114-byte buffer; a longer result is not used.
inline constexpr std::size_t kPathBuffer = 114;

// `name` itself when it opens for reading here; else LUMERA's directory with `/` and `name`
// appended when that fits the path buffer (not tested further); else `name`.
std::string find_data_file(const std::string& name);

} // namespace vintrel
