/*
 * Resolves a data file name to a path: the name as given when it opens, else the name under the
 * LUMERA directory, else the bare name.
 */
#include "file_search.h"

#include <cstdlib>
#include <fstream>

namespace vintrel {

std::string find_data_file(const std::string& name) {
    if (std::ifstream(name, std::ios::binary).is_open()) {
        return name;
    }
    const char* dir = std::getenv("LUMERA");
    if (dir == nullptr) {
        return name;
    }
    std::string path = dir;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    // The + 1 counts a terminating zero, so the joined path holds at most 113 characters.
    if (path.size() + 1 > kPathBuffer) {
        return name;
    }
    return path;
}

} // namespace vintrel
