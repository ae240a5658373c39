// Assembles arbitrary bytes as a source file, entirely in memory.
#include "okra.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    // Listing, cycles, symbol table and cross-reference walk every output path.
    okra::run_in_memory({"fuzz.asm", "-l", "c", "s", "cre"}, {{"fuzz.asm", source}});
    // Without them pass 2 repeats pass 1's bytes where they cannot differ; with the
    // cross-reference it assembles every line again. Both must give the same run.
    const okra::RunResult replayed =
        okra::run_in_memory({"fuzz.asm", "-s"}, {{"fuzz.asm", source}});
    const okra::RunResult full = okra::run_in_memory({"fuzz.asm", "-cre"}, {{"fuzz.asm", source}});
    if (replayed.exit_status != full.exit_status || replayed.object != full.object)
        __builtin_trap();
    return 0;
}
