// The command line: MORVELIN [SourceFile] [/Comport] [/Option]
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace morvelin {

enum class Action { kHelp, kNothing, kDownload, kDisableEeprom, kEnableEeprom };

struct Command {
    Action action = Action::kHelp;
    int port = 0; // 1 or 2 for the board actions
};

// A switch begins with "/" and has no further "/": "/home/me/prog.s19" is a path.
bool IsSwitch(std::string_view argument);

Command DecideCommand(std::span<const std::string> arguments);

} // namespace morvelin
