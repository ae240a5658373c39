// vintrel: full-screen setup of the terminal program's parameter file.
#include "app.h"
#include "screen/terminal_backend.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    using namespace vintrel;
    // Arguments after the program name are passed on as strings.
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::unique_ptr<screen::TerminalBackend> terminal;
    try {
        return run_vintrel(
            args,
            [&]() -> screen::Backend& {
                screen::TerminalOptions options;
                options.monochrome = std::getenv("NO_COLOR") != nullptr;
                terminal = screen::TerminalBackend::open(options);
                return *terminal;
            },
            std::cout);
    } catch (const std::exception& e) {
        terminal.reset(); // give the terminal back before the message
        std::cout << "\nVINTREL Error: " << e.what() << "\n";
        // Any exception ends the program with status 255 after the message.
        return 255;
    }
}
