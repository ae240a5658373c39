// Assembles arbitrary bytes as a source file, entirely in memory.
#include "okra.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    // Listing, cycles, symbol table and cross-reference walk every output path.
    okra::run_in_memory({"fuzz.asm", "-l", "c", "s", "cre"}, {{"fuzz.asm", source}});
    return 0;
}
