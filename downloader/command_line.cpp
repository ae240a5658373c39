/*
 * Turns the argument list into an action and a port. One argument is either a file to download on
 * port 1 or an action switch. With two arguments, the second must be a port switch. Letters are
 * looked up in two small tables, and an unmatched argument gives either help or nothing, depending
 * on where it stands.
 */
#include "command_line.h"

#include <array>
#include <optional>

namespace morvelin {
namespace {

struct SwitchMeaning {
    char letter;
    Action action;
};
// Upper and lower case give the same action; any other letter makes ActionSwitch return nothing,
// so "/disable" counts as /d.
constexpr std::array<SwitchMeaning, 4> kActionSwitches = {{
    {'D', Action::kDisableEeprom},
    {'d', Action::kDisableEeprom},
    {'E', Action::kEnableEeprom},
    {'e', Action::kEnableEeprom},
}};

struct PortSwitch {
    char letter;
    int port;
};
constexpr std::array<PortSwitch, 2> kPortSwitches = {{{'1', 1}, {'2', 2}}};

constexpr int kDefaultPort = 1;

// Only the character after the "/" counts; a lone "/" has none and matches nothing.
char SwitchLetter(std::string_view argument) {
    return argument.size() >= 2 ? argument[1] : '\0';
}

std::optional<Action> ActionSwitch(std::string_view argument) {
    for (const SwitchMeaning& entry : kActionSwitches) {
        if (entry.letter == SwitchLetter(argument)) {
            return entry.action;
        }
    }
    return std::nullopt;
}

// The second argument of a two-argument line, given the action the first one asks for.
Command WithPortArgument(Action action, std::string_view argument) {
    // A second argument that is no switch, such as a second file name, gives kNothing rather than
    // help.
    if (!IsSwitch(argument)) {
        return {Action::kNothing, 0};
    }
    for (const PortSwitch& entry : kPortSwitches) {
        if (entry.letter == SwitchLetter(argument)) {
            return {action, entry.port};
        }
    }
    return {Action::kHelp, 0}; // "/?" and every unknown switch
}

} // namespace

bool IsSwitch(std::string_view argument) {
    // A "/" after the first character makes the argument a path, so "/D" is a switch and "/a/b" is
    // not; an empty argument is no switch.
    return argument.starts_with('/') && argument.find('/', 1) == std::string_view::npos;
}

Command DecideCommand(std::span<const std::string> arguments) {
    if (arguments.size() == 1) {
        const std::string& first = arguments[0];
        if (!IsSwitch(first)) {
            // A lone argument that is no switch is taken as the file, on the default port.
            return {Action::kDownload, kDefaultPort};
        }
        const auto action = ActionSwitch(first);
        return action ? Command{*action, kDefaultPort} : Command{Action::kHelp, 0};
    }
    if (arguments.size() == 2) {
        const std::string& first = arguments[0];
        if (!IsSwitch(first)) {
            return WithPortArgument(Action::kDownload, arguments[1]);
        }
        const auto action = ActionSwitch(first);
        // An unknown first switch gives help when alone but kNothing when a second argument
        // follows.
        return action ? WithPortArgument(*action, arguments[1]) : Command{Action::kNothing, 0};
    }
    return {Action::kHelp, 0}; // none, or three and more
}

} // namespace morvelin
