// korvena-sim: the simulated KORVENA-SBC on a pseudo-terminal or on stdin/stdout.
#include "run/options.h"
#include "run/session.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

// Bad options print the error and the usage to stderr and exit 2; --help prints the usage and
// exits 0; otherwise the session's own result is returned, or 1 with the message when building or
// running the session throws.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = run::parse_options(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "korvena-sim: %s\n%s", error->c_str(), run::kUsage);
        return 2;
    }
    const run::Options& options = std::get<run::Options>(parsed);
    if (options.help) {
        std::fputs(run::kUsage, stdout);
        return 0;
    }
    try {
        run::Session session(options);
        return session.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvena-sim: %s\n", e.what());
        return 1;
    }
}
