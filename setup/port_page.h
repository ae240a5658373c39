// SEAM — port assignments page. Must become: the page that edits the base I/O address (four
// hexadecimal digits through the line editor, input class Hex) and then the IRQ line (0-7,
// through edit_number from form_engine.h) of COM1-COM8, words at block offsets 896 and 912.
// Called from the modem sub-menu with the help topic already set. Until then it returns at
// once and the sub-menu is shown again.
#pragma once

namespace vintrel {

struct RunState;

void run_port_page(RunState& run);

} // namespace vintrel
