/*
 * Turns a done/total pair into the "nnn %" text and writes it at the saved field column,
 * optionally clearing what follows first.
 */
#include "progress_field.h"

namespace morvelin {

std::string ProgressText(std::size_t done, std::size_t total) {
    // Whole-number arithmetic rounds exactly: 12.5 shows as 13.
    const std::size_t percent = total == 0 ? 100 : (done * 200 + total) / (2 * total);
    std::string number = std::to_string(percent);
    if (number.size() < 3) {
        number.insert(0, 3 - number.size(), ' ');
    }
    return number + " %";
}

void ShowProgress(Console& console, std::size_t done, std::size_t total, ClearRest clear) {
    console.ToField();
    if (clear == ClearRest::kYes) {
        console.ClearToEnd();
    }
    console.Write(ProgressText(done, total));
}

} // namespace morvelin
