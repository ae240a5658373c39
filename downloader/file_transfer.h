// The download action: the user's S-record file into the board's flash.
#pragma once

#include "board_set.h"
#include "stage_link.h"

#include <string>

namespace morvelin {

// Returns only after the programmer reported the flash written and verified; every failure
// ends the run.
void DownloadFile(StageLink& link, const std::string& file_name, const BoardSet& programs);

// The file line: File "NAME" Error : RESULT, the quoted name right-aligned in 13 columns.
void WriteFileErrorLine(Console& console, const std::string& file_name, std::string_view result);

} // namespace morvelin
