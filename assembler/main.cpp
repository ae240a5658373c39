/*
 * Runs the assembler on the command-line arguments through a POSIX host.
 */
#include "host.h"
#include "okra.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto host = okra::make_posix_host();
    return okra::run(args, argc > 0 ? argv[0] : "okra", *host);
}
