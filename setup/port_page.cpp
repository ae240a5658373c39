/*
 * Runs the modem port assignment screen for COM1 to COM8, showing each port's base address and IRQ
 * line from two word tables in the block. A letter from A to H edits that port's base as
 * hexadecimal text and then its IRQ through the shared number editor; Esc leaves the screen.
 */
#include "port_page.h"

#include "form_engine.h"
#include "line_editor.h"
#include "prompts.h"
#include "run_state.h"

#include <cstdio>

namespace vintrel {

using screen::pos;

namespace {

constexpr int kPorts = 8;
// clang-format off
constexpr const char* kAddressPrompt =
    " Alt-Z: Help \xB3 Enter a 3-4 digit hexadecimal value and press \x11\xC4\xD9  \xB3 Esc: Exit ";
// clang-format on
static_assert(std::string_view(kAddressPrompt).size() == 78);

// Ports sit on every second row, from 6 for COM1 to 20 for COM8.
int port_row(int i) {
    return 6 + 2 * i;
}

// Base words run from 896 to 910, ending right where the IRQ words begin at 912 = 896 + 8 * 2.
std::uint16_t base_offset(int i) {
    return static_cast<std::uint16_t>(off::kPortBases + 2 * i);
}

std::uint16_t irq_offset(int i) {
    return static_cast<std::uint16_t>(off::kPortIrqs + 2 * i);
}

unsigned base_address(const RunState& run, int i) {
    return static_cast<std::uint16_t>(run.block.word(base_offset(i)));
}

// The 0x prefix takes columns 17 and 18, so the digits start at 19, where edit_port opens its line
// editor.
void show_base(RunState& run, int i) {
    run.svc.scr_printf(pos(port_row(i), 17), run.reverse, "0x%-4X", base_address(run, i));
}

// Width 1 with range 0 to 7, drawn at column 29, just after the IRQ text at columns 26 to 28.
NumberField irq_field(int i) {
    return {{port_row(i), 29}, word(irq_offset(i)), 1, 7, 0, "%1d"};
}

// Hexadecimal digits up to the first other character; none reads as 0.
unsigned parse_hex(const std::string& text) {
    unsigned value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0) {
            break;
        }
        // Each digit shifts in four bits, and the mask keeps the last four digits: 3F8 gives 0x3F8
        // = 1016.
        value = (value << 4 | static_cast<unsigned>(digit)) & 0xFFFF;
    }
    return value;
}

void draw_page(RunState& run) {
    auto& svc = run.svc;
    clear_work_area(run);
    show_title(run, "MODEM PORT ASSIGNMENTS");
    svc.scr_puts(pos(3, 17), run.highlight, "BASE     IRQ");
    svc.scr_puts(pos(4, 16), run.highlight, "ADDRESS   LINE");
    for (int i = 0; i < kPorts; ++i) {
        svc.scr_printf(pos(port_row(i), 2), run.highlight, "%c-", 'A' + i);
        svc.scr_printf(pos(port_row(i), 5), run.normal, "COM%1d ......", i + 1);
        show_base(run, i);
        svc.scr_printf(pos(port_row(i), 26), run.reverse, "IRQ%1d",
                       static_cast<int>(run.block.word(irq_offset(i))));
    }
}

void edit_port(RunState& run, int i) {
    char initial[8];
    std::snprintf(initial, sizeof initial, "%-4X", base_address(run, i));
    show_prompt(run, kAddressPrompt);
    const auto entered =
        line_editor(run, pos(port_row(i), 19), run.reverse, initial, 4, InputClass::Hex);
    // On Esc the base is redrawn unchanged and the IRQ is not offered.
    if (!entered) {
        show_base(run, i);
        show_prompt(run, prompt::kLetter);
        return;
    }
    run.block.set_word(base_offset(i), static_cast<std::int16_t>(parse_hex(*entered)));
    show_base(run, i);
    // Clears the address prompt from row 23 before the IRQ is edited.
    run.svc.scr_clear(0, pos(23, 1), pos(23, 78), run.normal);
    edit_number(run, irq_field(i));
}

} // namespace

void run_port_page(RunState& run) {
    draw_page(run);
    for (;;) {
        show_prompt(run, prompt::kLetter);
        const KeyCode k = read_letter_key(run);
        if (k == screen::key::Esc) {
            return;
        }
        // Only A to H select a port; any other key beeps.
        if (k >= 'A' && k < 'A' + kPorts) {
            edit_port(run, k - 'A');
        } else {
            run.error_beep();
        }
    }
}

} // namespace vintrel
