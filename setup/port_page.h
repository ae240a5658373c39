// The port assignments page: the base I/O address (hexadecimal, through the line editor) and
// then the IRQ line (0-7, through the number editor) of COM1-COM8. Called from the modem
// sub-menu with the help topic already set; returns on Esc.
#pragma once

namespace vintrel {

struct RunState;

void run_port_page(RunState& run);

} // namespace vintrel
