/*
 * Runs one vintrel session from start to hand-back. The command line picks either the shared block
 * lent by the terminal program or the parameter file found on disk, and that block is loaded into
 * a fixed byte array before any display exists. The display is then opened, and the run state
 * takes the loaded bytes both as the edited block and as a separate reference copy. After screen
 * and keyboard setup and the choice of display attributes, the main menu and the exit question
 * run. At the end the block is copied back into the caller's shared block, or the screen is
 * cleared for the user.
 */
#include "app.h"

#include "caller_block.h"
#include "command_line.h"
#include "file_search.h"
#include "main_menu.h"
#include "param_file.h"
#include "run_state.h"
#include "screen/terminal_backend.h"

#include <optional>

namespace vintrel {

using screen::pos;

namespace {

// Every start error is written to out after a blank line, and the run ends with exit status 255.
int start_error(std::ostream& out, const std::string& message) {
    out << "\nVINTREL Error: " << message << "\n" << std::flush;
    return 255;
}

// Only the low byte of a stored colour word is an attribute; for example, word 0x1F07 gives 0x07.
Attr low_byte(const ParamBlock& block, std::size_t offset) {
    return static_cast<Attr>(block.word(offset) & 0xFF);
}

} // namespace

int run_vintrel(const std::vector<std::string>& args, const BackendOpener& open_backend,
                std::ostream& out) {
    const auto start = parse_command_line(args);
    if (!start) {
        return start_error(out, "Invalid number of parameters");
    }
    BlockBytes loaded{};
    std::optional<CallerBlock> caller;
    std::string file = start->file;
    if (start->by_terminal) {
        // The caller's block stays mapped in caller for the whole run so that it can be written
        // back at the end.
        caller = CallerBlock::open(start->address);
        if (!caller) {
            return start_error(out,
                               "Cannot open parameter block " + caller_block_name(start->address));
        }
        caller->read(loaded);
    } else {
        file = find_data_file("LUMERA.PRM");
        if (!load_parameter_file(file, loaded)) {
            return start_error(out, "Cannot open file " + file);
        }
    }

    // The backend opens only after loading has succeeded, so a missing block or file is reported
    // before the display is touched. A StartError from opening is reported the same way.
    screen::Backend* backend = nullptr;
    try {
        backend = &open_backend();
    } catch (const screen::StartError& e) {
        return start_error(out, e.what());
    }
    screen::Services svc(*backend);
    RunState run(svc);
    run.by_terminal = start->by_terminal;
    run.param_file = file;
    run.block.bytes = loaded;
    run.reference = loaded;
    unpack(run.block);
    run.install_hooks();

    svc.scr_init();
    svc.scr_find_shadow();
    svc.kbd_init();
    svc.scr_cursor_off();
    // On a monochrome screen the block's colour words are ignored for vintrel's own display, and
    // fixed monochrome attributes are used instead.
    if (svc.scr_mono != 0) {
        run.normal = screen::attr::MonoNormal;
        run.highlight = screen::attr::MonoHighlight;
        run.reverse = screen::attr::MonoReverse;
    } else {
        run.normal = low_byte(run.block, off::kNormalColour);
        run.highlight = low_byte(run.block, off::kHighColour);
        run.reverse = low_byte(run.block, off::kReverseColour);
    }

    draw_frame(run);
    if (!run.by_terminal) {
        show_title_screen(run);
    }
    run_main_menu(run);
    exit_question(run);

    // Only in terminal mode is the edited block copied back into shared memory. A user-started run
    // instead clears the screen and turns the cursor back on.
    if (caller) {
        caller->write(run.block.bytes);
    } else {
        svc.scr_clear(0, pos(0, 0), pos(24, 79), screen::attr::MonoNormal);
        svc.scr_goto(0, 0);
        svc.scr_cursor_on();
    }
    svc.flush();
    return 0;
}

} // namespace vintrel
