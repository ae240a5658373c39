/*
 * Prints each error or warning after a "file,line: " prefix, with the file named only when several
 * were given, and counts errors and warnings separately.
 */
#include "reporter.h"

namespace okra {

void Reporter::prefix() {
    if (state_.files.size() > 1) {
        out_.put(state_.files[state_.file_index - 1]);
        out_.put(',');
    }
    out_.decimal(state_.line_number);
    out_.put(": ");
}

void Reporter::error(std::string_view message) {
    prefix();
    out_.put(message);
    out_.put('\n');
    ++errors_;
}

void Reporter::warning(std::string_view message) {
    prefix();
    out_.put("Warning --- ");
    out_.put(message);
    out_.put('\n');
    ++warnings_;
}

} // namespace okra
