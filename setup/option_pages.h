// The ten option pages run by the form engine.
#pragma once

#include "page_table.h"

namespace vintrel::pages {

extern const PageTable kModem;
extern const PageTable kModemResults;
extern const PageTable kTerminal;
extern const PageTable kTerminalColour;
extern const PageTable kKermit;
extern const PageTable kGeneral;
extern const PageTable kHostMode;
extern const PageTable kAsciiTransfer;
extern const PageTable kFilePath;
extern const PageTable kProtocol;

} // namespace vintrel::pages
