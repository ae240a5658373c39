// The five field editors of the form engine.
#include "field_values.h"
#include "form_engine.h"
#include "line_editor.h"
#include "prompts.h"

#include <string>

namespace vintrel {

using screen::pos;
namespace key = screen::key;

namespace {

screen::Pos at(Pos p) {
    return pos(p.row, p.col);
}

// Digits with an optional leading minus (a stored negative value comes back as its initial
// text); an empty entry reads as 0.
long parse_number(const std::string& text) {
    long value = 0;
    // Parsing stops at the first non-digit, so "12a" gives 12. "-" alone gives 0, and "-45" gives
    // -45.
    std::size_t i = text.starts_with('-') ? 1 : 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return text.starts_with('-') ? -value : value;
}

} // namespace

// An Esc, which returns an empty optional, leaves the block untouched. In both cases the stored
// value is redrawn and the letter prompt is restored.
void edit_string(RunState& run, const StringField& f) {
    show_prompt(run, prompt::kString);
    const auto entered = line_editor(
        run, at(f.at), run.reverse, read_text(run.block, f.loc, f.width), f.width, InputClass::Any);
    if (entered) {
        write_text(run.block, f.loc, f.width, *entered);
    }
    show_value(run, f);
    show_prompt(run, prompt::kLetter);
}

void edit_number(RunState& run, const NumberField& f) {
    // The range prompt is printed only once. Editing repeats until an entry falls inside min-max
    // or Esc is pressed. For example, with a range of 1-99, an entry of 150 beeps and editing
    // starts again.
    run.svc.scr_printf(pos(23, 1), run.reverse, prompt::kNumberFormat, f.min, f.max);
    for (;;) {
        // The value is read back on every pass, so a retry starts from the stored value and not
        // from the rejected text.
        const std::int16_t old = read_number(run.block, f.loc);
        const auto entered = line_editor(run, at(f.at), run.reverse, std::to_string(old), f.width,
                                         InputClass::Digits);
        if (!entered) {
            break;
        }
        const long value = parse_number(*entered);
        if (value >= f.min && value <= f.max) {
            write_number(run.block, f.loc, static_cast<std::int16_t>(value));
            break;
        }
        run.error_beep();
        show_value(run, f);
    }
    show_value(run, f);
    show_prompt(run, prompt::kLetter);
}

void edit_toggle(RunState& run, const ToggleField& f) {
    show_prompt(run, prompt::kToggle);
    run.svc.scr_goto(f.at.row, f.at.col);
    run.svc.scr_cursor_on();
    const auto n = f.choices.size();
    std::size_t index = shown_choice(read_number(run.block, f.loc), n);
    for (;;) {
        run.svc.scr_puts(at(f.at), run.reverse, f.choices[index]);
        // Enter or keypad Enter stores the shown index, and Esc keeps the old value. Any other key
        // advances to the next choice with wrap-around, so with three choices index 2 goes to 0.
        const KeyCode k = run.svc.hooks.help_aware_read();
        if (k == key::Enter || k == key::KeypadEnter) {
            write_number(run.block, f.loc, static_cast<std::int16_t>(index));
            break;
        }
        if (k == key::Esc) {
            break;
        }
        index = (index + 1) % n;
    }
    show_value(run, f);
    show_prompt(run, prompt::kLetter);
}

void edit_character(RunState& run, const CharField& f) {
    show_prompt(run, prompt::kCharacter);
    for (;;) {
        const auto old = static_cast<std::uint8_t>(read_number(run.block, f.loc));
        const std::string initial =
            old == 0 ? std::string() : std::string(1, static_cast<char>(old));
        const auto entered = line_editor(run, at(f.at), run.reverse, initial, 1, InputClass::Any);
        if (!entered) {
            break;
        }
        const int code = entered->empty() ? 0 : static_cast<std::uint8_t>((*entered)[0]);
        if (code >= f.low && code <= f.high) {
            write_number(run.block, f.loc, static_cast<std::int16_t>(code));
            break;
        }
        run.error_beep();
        show_value(run, f);
    }
    show_value(run, f);
    show_prompt(run, prompt::kLetter);
}

void edit_list(RunState& run, const ListField& f) {
    auto& svc = run.svc;
    svc.scr_cursor_off();
    show_prompt(run, prompt::kList);
    auto window = svc.scr_open_window({f.top, f.left, f.bottom, f.right, run.role(f.frame)});
    const auto n = f.choices.size();
    auto item = [&](std::size_t k, Attr a) {
        svc.scr_puts(pos(f.top + 1 + static_cast<int>(k), f.left + 2), a, f.choices[k]);
    };
    std::size_t current = shown_choice(read_number(run.block, f.loc), n);
    for (std::size_t k = 0; k < n; ++k) {
        item(k, k == current ? run.reverse : run.normal);
    }
    for (;;) {
        KeyCode k = svc.kbd_read_plain();
        // The highlight is removed before any key is handled and put back after it, so exactly one
        // item is in reverse at a time.
        item(current, run.normal);
        if (k == key::Enter) {
            // The window is closed before the field is rewritten, so the chosen text lands on the
            // screen under it. Esc leaves both the block and the field's text unchanged.
            svc.scr_close_window(std::move(window));
            write_number(run.block, f.loc, static_cast<std::int16_t>(current));
            svc.scr_puts(at(f.at), run.reverse, f.choices[current]);
            break;
        }
        if (k == key::Esc) {
            svc.scr_close_window(std::move(window));
            break;
        }
        if (k == key::Up) {
            current = (current + n - 1) % n;
        } else if (k == key::Down) {
            current = (current + 1) % n;
        } else {
            // A typed letter searches forward from the item after the current one, matching only
            // the first character; a lower-case letter is first made upper case. The current item
            // itself is never matched, so in a one-item list every such key beeps. For example,
            // with "NONE", "ODD" and "EVEN" and item 0 current, typing 'e' selects item 2.
            if (k >= 'a' && k <= 'z') {
                k = static_cast<KeyCode>(k - 'a' + 'A');
            }
            bool found = false;
            for (std::size_t step = 1; step < n && !found; ++step) {
                const std::size_t c = (current + step) % n;
                // Key codes of 0x100 and above never match a choice.
                if (k < 0x100 && static_cast<std::uint8_t>(f.choices[c][0]) == k) {
                    current = c;
                    found = true;
                }
            }
            if (!found) {
                run.error_beep();
            }
        }
        item(current, run.reverse);
    }
    show_prompt(run, prompt::kLetter);
}

} // namespace vintrel
