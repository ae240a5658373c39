// The percentage shown in a stage's progress field: five columns, "nnn %".
#pragma once

#include "console.h"

#include <cstddef>
#include <string>

namespace morvelin {

// done / total x 100, rounded half up, right-aligned in 3 columns, then " %".
std::string ProgressText(std::size_t done, std::size_t total);

enum class ClearRest { kYes, kNo };

// Puts the cursor at the progress field and writes the percentage there.
void ShowProgress(Console& console, std::size_t done, std::size_t total, ClearRest clear);

} // namespace morvelin
