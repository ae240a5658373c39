/*
 * Decides from the argument list whether vintrel was started by the user or by the terminal
 * program. In the second case it turns the decimal address argument into a 32-bit value.
 */
#include "command_line.h"

namespace vintrel {

std::uint32_t parse_block_address(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    // A minus sign negates modulo 2^32, so "-1" gives 0xFFFFFFFF. Long digit strings wrap in the
    // same way.
    return negative ? 0u - value : value;
}

std::optional<StartArgs> parse_command_line(const std::vector<std::string>& args) {
    if (args.empty()) {
        return StartArgs{};
    }
    // args[1] must match LUMERA exactly, upper case included; args[0] becomes the file name.
    if (args.size() == 3 && args[1] == "LUMERA") {
        return StartArgs{true, args[0], parse_block_address(args[2])};
    }
    return std::nullopt;
}

} // namespace vintrel
