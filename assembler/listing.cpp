// The listing line of a source line, printed after its messages in pass 2.
#include "assembler.h"

namespace okra {

// Prints the four-digit line number, then the address, which is blank when the line emitted
// nothing and asks for no address column. Then come six byte columns of three characters each, the
// optional cycle column and the source text. Bytes past the sixth go on continuation lines of six:
// 14 bytes give six, then six, then two.
void print_listing_line(Assembler& as) {
    constexpr std::size_t bytes_on_first_line = 6;
    constexpr std::size_t bytes_per_line = 6;
    OutputBuffer& out = as.out;
    auto bytes = as.object.line_bytes();

    out.decimal_zero_padded(as.state.line_number, 4);
    out.put(' ');
    if (!bytes.empty() || as.line.address_column)
        out.hex4_lower(as.state.line_address);
    else
        out.blanks(4);
    for (std::size_t i = 0; i < bytes_on_first_line; ++i) {
        if (i < bytes.size()) {
            out.put(' ');
            out.hex2_lower(bytes[i]);
        } else {
            out.blanks(3);
        }
    }
    out.blanks(2);
    if (as.state.options.cycles) {
        if (as.line.cycles != 0) {
            out.put('[');
            out.decimal_right(as.line.cycles, 2);
            out.put(" ] ");
        } else {
            // Seven blanks match the width of '[', two digits and " ] ".
            out.blanks(7);
        }
    }
    out.put(as.line.text);
    for (std::size_t i = bytes_on_first_line; i < bytes.size(); ++i) {
        if ((i - bytes_on_first_line) % bytes_per_line == 0)
            out.put("\n    ");
        out.put(' ');
        out.hex2_lower(bytes[i]);
    }
    out.put('\n');
}

} // namespace okra
