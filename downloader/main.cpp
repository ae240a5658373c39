// morvelin: puts an S-record file into the KORVENA-SBC's flash, or switches the 68HC11's
// internal EEPROM, over a serial line through the chip's bootstrap mode.
#include "board_programs.h"
#include "board_set.h"
#include "clock.h"
#include "run_flow.h"
#include "serial_port.h"
#include "terminal_console.h"
#include "termination_hook.h"
#include "termios_device.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace morvelin;
    TerminalConsole console;
    SystemClock clock;
    SerialPort port([](int number) -> std::unique_ptr<SerialDevice> {
        return std::make_unique<TermiosDevice>(DevicePathForPort(number));
    });
    // Before the command line is looked at and before any thread exists.
    TerminationHook hook([&port, &console] {
        port.RestorePort();
        console.Restore();
    });

    const BoardSet programs{
        board_programs::kRamLoader,
        board_programs::kInternalEepromDisable,
        board_programs::kInternalEepromEnable,
        board_programs::kProgrammerLines,
        board_programs::kProgrammerCharTotal,
    };
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return Run(arguments, console, port, clock, programs);
    } catch (const std::exception& error) {
        port.RestorePort();
        console.Restore();
        std::cerr << "morvelin: " << error.what() << '\n';
        return 2;
    }
}
