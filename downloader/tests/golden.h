// Whole screens kept as text files in tests/golden/ (bells written as <BEL>).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace morvelin::testing {

inline std::string ReadGolden(const std::string& name) {
    std::ifstream file(std::string(MORVELIN_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace morvelin::testing
