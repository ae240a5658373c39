/*
 * Draws an option page from its table and runs the letter-selection loop. Each field shows its
 * letter, its label and its current value. A letter key hands that field's descriptor variant to
 * the editor of its kind. Values are read from the parameter block at draw time, so show_value
 * shows whatever the editors left there. On the terminal-colour help topic the page also carries
 * the attribute grid, and the samples are redrawn before every key read so they follow colour
 * edits.
 */
#include "form_engine.h"

#include "attribute_samples.h"
#include "field_values.h"
#include "prompts.h"

#include <type_traits>

namespace vintrel {

using screen::pos;

namespace {

// Combines the lambdas below into one visitor for std::visit. Every descriptor alternative needs
// its own overload, or the visit does not compile.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Toggles and lists index their choices through shown_choice, so an out-of-range stored number
// shows the first choice rather than indexing past the list.
const char* choice_text(RunState& run, ValueLoc loc, Choices choices) {
    return choices[shown_choice(read_number(run.block, loc), choices.size())];
}

void draw_page(RunState& run, const PageTable& page) {
    clear_work_area(run);
    show_title(run, page.title);
    show_prompt(run, prompt::kLetter);
    if (run.help_topic == topic::kTerminalColour) {
        draw_attribute_grid(run);
    }
    for (const Field& f : page.fields) {
        // The letter and a dash go at letter_at, and the label starts three columns further on.
        run.svc.scr_printf(pos(f.letter_at.row, f.letter_at.col), run.highlight, "%c-", f.letter);
        run.svc.scr_puts(pos(f.letter_at.row, f.letter_at.col + 3), run.normal, f.label);
        show_value(run, f.desc);
    }
}

} // namespace

void show_value(RunState& run, const FieldDescriptor& field) {
    std::visit(Overloaded{
                   [&](const StringField& f) {
                       run.svc.scr_printf(pos(f.at.row, f.at.col), run.reverse, f.format,
                                          read_text(run.block, f.loc, f.width).c_str());
                   },
                   [&](const NumberField& f) {
                       run.svc.scr_printf(pos(f.at.row, f.at.col), run.reverse, f.format,
                                          static_cast<int>(read_number(run.block, f.loc)));
                   },
                   [&](const ToggleField& f) {
                       run.svc.scr_puts(pos(f.at.row, f.at.col), run.reverse,
                                        choice_text(run, f.loc, f.choices));
                   },
                   [&](const ListField& f) {
                       run.svc.scr_puts(pos(f.at.row, f.at.col), run.reverse,
                                        choice_text(run, f.loc, f.choices));
                   },
                   [&](const CharField& f) {
                       run.svc.scr_printf(pos(f.at.row, f.at.col), run.reverse, "%c",
                                          static_cast<int>(read_number(run.block, f.loc)));
                   },
               },
               field);
}

void edit_field(RunState& run, const FieldDescriptor& field) {
    std::visit(Overloaded{
                   [&](const StringField& f) { edit_string(run, f); },
                   [&](const NumberField& f) { edit_number(run, f); },
                   [&](const ToggleField& f) { edit_toggle(run, f); },
                   [&](const ListField& f) { edit_list(run, f); },
                   [&](const CharField& f) { edit_character(run, f); },
               },
               field);
}

KeyCode read_letter_key(RunState& run) {
    run.svc.scr_goto(23, 62);
    run.svc.scr_cursor_on();
    KeyCode k = run.svc.hooks.help_aware_read();
    // Only a to z are folded; Esc and every other code pass unchanged.
    if (k >= 'a' && k <= 'z') {
        k = static_cast<KeyCode>(k - 'a' + 'A');
    }
    run.svc.scr_cursor_off();
    return k;
}

void run_page(RunState& run, const PageTable& page) {
    draw_page(run, page);
    const auto count = static_cast<KeyCode>(page.fields.size());
    for (;;) {
        if (run.help_topic == topic::kTerminalColour) {
            draw_attribute_samples(run);
        }
        const KeyCode k = read_letter_key(run);
        if (k == screen::key::Esc) {
            return;
        }
        // Letters map to fields in table order. With five fields, A to E select fields 0 to 4 and
        // F beeps.
        if (k >= 'A' && k < 'A' + count) {
            edit_field(run, page.fields[k - 'A'].desc);
        } else {
            run.error_beep();
        }
    }
}

} // namespace vintrel
