// Public entry points of the okra assembler.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace okra {

class Host;

struct RunResult {
    int exit_status = 0;
    std::string output;      // everything okra writes to stdout
    std::string object;      // contents of the .s19 file
    std::string object_name; // empty when no object file was created
};

// Runs okra as its command line would; `args` excludes the program name.
int run(const std::vector<std::string>& args, const std::string& program_name, Host& host);

// Same run, but source files come from `sources` (a missing name cannot be opened) and nothing
// touches the disk.
RunResult run_in_memory(const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& sources);

} // namespace okra
