// The escape sequences terminals send for keys (data in key_sequences.cpp).
#pragma once

#include "key_codes.h"

#include <optional>
#include <string_view>

namespace vintrel::screen {

// CSI <number> ~ : the key named by the number ("Home", "F5", ...), or empty.
std::string_view csi_tilde_key(int number);
// CSI [1;m] <final> : the key named by the final byte, or empty.
std::string_view csi_letter_key(char final);
// SS3 <c> (application cursor and keypad modes): a named key, or a fixed code for the keypad.
std::string_view ss3_key(char c);
std::optional<KeyCode> ss3_keypad_code(char c);
// Linux console ESC [ [ <c>: F1-F5.
std::string_view linux_function_key(char c);

} // namespace vintrel::screen
