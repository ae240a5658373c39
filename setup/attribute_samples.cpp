/*
 * Draws what the terminal colour page shows besides its fields. The grid is a 16-by-8 table of the
 * values 0-127, each printed in the attribute it names. The panel is boxed and holds five sample
 * lines, each drawn in the low byte of one of the block's colour words.
 */
#include "attribute_samples.h"

#include <array>

namespace vintrel {

using screen::pos;

namespace {

struct SampleLine {
    int row;
    std::size_t colour; // block offset
    const char* text;
};

constexpr std::array<SampleLine, 5> kSamples = {{
    {4, off::kNormalColour, "This line uses the NORMAL attribute."},
    {6, off::kHighColour, "This line uses the BOLD attribute."},
    {8, off::kLowColour, "This line uses the LOW attribute."},
    {10, off::kReverseColour, "This line uses the REVERSE attribute."},
    {12, off::kUnderlineColour, "This line uses the UNDERLINE attribute."},
}};

Attr colour(const RunState& run, std::size_t offset) {
    return static_cast<Attr>(run.block.word(offset) & 0xFF);
}

} // namespace

void draw_attribute_grid(RunState& run) {
    for (int value = 0; value < 128; ++value) {
        // For example, value 37 lands on row 14+37/16=16 at column 8+4*5=28. The 128 values fill
        // rows 14-21.
        run.svc.scr_printf(pos(14 + value / 16, 8 + 4 * (value % 16)), static_cast<Attr>(value),
                           "%3d", value);
    }
}

void draw_attribute_samples(RunState& run) {
    const Attr normal = colour(run, off::kNormalColour);
    // The panel is cleared in the normal colour before the box is drawn, so nothing left from
    // earlier shows through between the lines.
    run.svc.scr_clear(0, pos(3, 28), pos(13, 70), normal);
    run.svc.scr_box(3, 28, 13, 70, normal);
    for (const auto& s : kSamples) {
        run.svc.scr_puts(pos(s.row, 30), colour(run, s.colour), s.text);
    }
}

} // namespace vintrel
