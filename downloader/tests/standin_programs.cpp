// Board programs for building the real program before target/ generates the real ones: the
// process-level tests need a program, not particular images.
#include "board_programs.h"

namespace board_programs {
namespace {

constexpr Image Pattern(std::uint8_t seed) {
    Image image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(seed + i * 5);
    }
    image[255] = 0xFF;
    return image;
}

constexpr std::string_view kLines[] = {"S107800001020304EA", "S9030000FC"};

} // namespace

const Image kRamLoader = Pattern(1);
const Image kInternalEepromDisable = Pattern(2);
const Image kInternalEepromEnable = Pattern(3);
const std::span<const std::string_view> kProgrammerLines = kLines;
const std::size_t kProgrammerCharTotal = 28;

} // namespace board_programs
