/*
 * Chooses the action from the command line, opens the selected port at the bootstrap baud rate,
 * shows the banner and runs one of three board actions. Help and nothing-to-do restore the port
 * without opening it. A StageFailure becomes exit status 1 without a second restore.
 */
#include "run_flow.h"

#include "command_line.h"
#include "eeprom_switch.h"
#include "file_transfer.h"
#include "link_protocol.h"
#include "screens.h"
#include "stage_link.h"

namespace morvelin {

int Run(std::span<const std::string> arguments, Console& console, SerialPort& port, Clock& clock,
        const BoardSet& programs) {
    const Command command = DecideCommand(arguments);
    if (command.action == Action::kHelp) {
        ShowHelp(console);
    }
    if (command.action == Action::kHelp || command.action == Action::kNothing) {
        port.RestorePort();
        return kExitSuccess;
    }

    // Must come before OpenPort, which configures only a device already created for the selected
    // port.
    port.InstallReceiveHandler(command.port);
    port.OpenPort(command.port, kBootstrapBaud, 'N', 8, 1);
    ShowBanner(console, command.port);
    StageLink link{console, port, clock};
    try {
        if (command.action == Action::kDownload) {
            DownloadFile(link, arguments[0], programs);
        } else if (command.action == Action::kDisableEeprom) {
            DisableInternalEeprom(link, programs);
        } else {
            EnableInternalEeprom(link, programs);
        }
    } catch (const StageFailure&) {
        return kExitStageFailure; // the stage has restored the port
    }
    port.RestorePort();
    return kExitSuccess;
}

} // namespace morvelin
