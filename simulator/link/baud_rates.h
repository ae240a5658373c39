// termios speed codes and the rates they stand for.
#pragma once

#include <termios.h>

namespace serial {

// 0 for B0 and unknown codes.
unsigned baud_of(speed_t code);
speed_t code_of(unsigned baud);

} // namespace serial
