// What the board's NAK codes mean on the screen.
#pragma once

#include "screen_texts.h"

#include <array>
#include <string_view>

namespace morvelin {

struct NakCode {
    char code;
    std::string_view message;
};

// During the pair exchange; any other code is an acknowledge error.
inline constexpr std::array<NakCode, 3> kPairNakCodes = {{
    {'1', text::kFormatError},
    {'2', text::kWriteRamError},
    {'3', text::kChecksumError},
}};

// In the programmer's final report; "2" brings the failing address and is shown on its own,
// any other code shows its value.
inline constexpr std::array<NakCode, 2> kReportNakCodes = {{
    {'1', text::kFormatError},
    {'3', text::kChecksumError},
}};
inline constexpr char kReportWriteError = '2';
inline constexpr int kReportAddressDigits = 4;

template <std::size_t N>
const NakCode* FindNakCode(const std::array<NakCode, N>& codes, unsigned char code) {
    for (const NakCode& entry : codes) {
        if (static_cast<unsigned char>(entry.code) == code) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace morvelin
