// --load: an S-record file put straight into the board's flash or RAM.
#pragma once

#include "board/board.h"

#include <filesystem>

namespace run {

// S0 and S9 records are skipped; S1 data goes to the flash ($A000-$FFFF), internal RAM
// ($0000-$00FF) or external RAM ($2000-$9FFF). Throws std::runtime_error naming the file
// and line for anything else.
void load_s_records(const std::filesystem::path& file, board::Board& board);

} // namespace run
