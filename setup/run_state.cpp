/*
 * Looks up the run's setup attributes by role, installs the callbacks through which the screen
 * services reach back into the run, and draws the work area, title and prompt in those attributes.
 * The help, beep and screen-reset hooks exist only once install_hooks has run.
 */
#include "run_state.h"

#include "help_viewer.h"

namespace vintrel {

using screen::pos;

Attr RunState::role(AttrRole r) const {
    switch (r) {
    case AttrRole::Normal:
        return normal;
    case AttrRole::Highlight:
        return highlight;
    case AttrRole::Reverse:
        return reverse;
    }
    // Reached only for a value outside the three named roles; such a value gets the normal
    // attribute.
    return normal;
}

void RunState::error_beep() {
    svc.default_error_beep();
}

void RunState::install_hooks() {
    svc.attach_parameter_block(block.bytes);
    // Loops so Alt-Z never reaches the caller: each Alt-Z opens help on the topic current at that
    // moment, then reading resumes.
    svc.hooks.help_aware_read = [this] {
        for (;;) {
            const KeyCode k = svc.kbd_read();
            if (k != screen::key::AltZ) {
                return k;
            }
            show_help(*this, help_topic);
        }
    };
    svc.hooks.error_beep = [this] { svc.default_error_beep(); };
    svc.hooks.screen_reset = [this] {
        svc.scr_clear(0, pos(0, 0), pos(23, 79), normal);
        // Shifting right by four keeps bits 4-7, so a blink bit in normal is passed along with the
        // background.
        svc.scr_set_border(normal >> 4);
        svc.scr_goto(0, 0);
    };
}

void clear_work_area(RunState& run) {
    run.svc.scr_clear(0, pos(3, 1), pos(21, 78), run.normal);
}

void show_title(RunState& run, const char* title) {
    run.svc.scr_printf(pos(1, 48), run.highlight, "%30.30s", title);
}

void show_prompt(RunState& run, const char* prompt) {
    run.svc.scr_puts(pos(23, 1), run.reverse, prompt);
}

} // namespace vintrel
