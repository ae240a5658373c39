/*
 * Draws the program's frame and title screen and runs the menu tree. menu_loop shows a menu, and
 * open_item sends the chosen action to a sub-menu, an option page, the port or colour page, or an
 * immediate save. Saving and the exit question both normalise the block with
 * apply_trailing_backslash and pack before they write or compare. save_now unpacks again so
 * editing can go on, while exit_question leaves the block packed. run.reference holds the bytes
 * last known to be in the file, so the exit question appears only when the packed block differs
 * from it.
 */
#include "main_menu.h"

#include "colour_page.h"
#include "form_engine.h"
#include "menus.h"
#include "param_file.h"
#include "port_page.h"

#include <array>
#include <cstring>
#include <string>

namespace vintrel {

using screen::pos;

namespace {

// clang-format off
constexpr std::array<const char*, 4> kTitleBox = {
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
    "\xB3   VINTREL   \xB3",
    "\xB3 Version 1.1B\xB3",
    "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
};
// clang-format on

struct NoticeLine {
    int row;
    const char* text;
};
constexpr std::array<NoticeLine, 3> kNotice = {{
    {13, "Setup utility for the LUMERA TERM parameter file"},
    {14, "KORVENA-SBC development kit"},
    {18, "Alt-Z shows help at every prompt, Esc leaves every screen"},
}};

// Rows 2 and 22: a line from the left edge of the frame to its right edge.
constexpr std::array<char, 81> kSeparator = [] {
    std::array<char, 81> line{};
    line.fill('\xC4');
    // The two ends differ from the fill so the line meets the frame's sides, and index 80 ends the
    // string.
    line[0] = '\xC7';
    line[79] = '\xB6';
    line[80] = 0;
    return line;
}();

void run_sub_menu(RunState& run, const MenuTable& menu);

void open_item(RunState& run, const MenuAction& action) {
    using Kind = MenuAction::Kind;
    // Save has no screen of its own, so the help topic stays as it was.
    if (action.kind != Kind::SaveNow) {
        run.help_topic = action.help_topic;
    }
    switch (action.kind) {
    case Kind::SubMenu:
        run_sub_menu(run, *action.sub_menu);
        break;
    case Kind::Page:
        run_page(run, *action.page);
        break;
    case Kind::PortPage:
        run_port_page(run);
        break;
    case Kind::ColourPage:
        run_colour_page(run);
        break;
    case Kind::SaveNow:
        save_now(run);
        break;
    }
}

// Runs a menu until Esc, coming back to the item last chosen.
void menu_loop(RunState& run, const MenuTable& menu) {
    // Item numbers start at 1 and 0 means the menu was left. The last choice becomes the starting
    // item of the next pass.
    int last = 1;
    for (;;) {
        // This is reset on every pass because the item just opened changed the topic.
        run.help_topic = topic::kMenus;
        show_title(run, menu.title);
        const int choice = select_from_menu(run, menu, last);
        if (choice == 0) {
            return;
        }
        last = choice;
        open_item(run, menu.actions[static_cast<std::size_t>(choice - 1)]);
    }
}

void run_sub_menu(RunState& run, const MenuTable& menu) {
    menu_loop(run, menu);
}

// The file is written in place; when that fails nothing is written and the user is told on
// the status row until a key is pressed.
bool write_parameter_file(RunState& run) {
    if (save_parameter_file(run.param_file, run.block.bytes)) {
        return true;
    }
    auto& svc = run.svc;
    constexpr std::size_t kRoom = 76;
    const std::string head = " Cannot write ";
    const std::string tail = ", press any key...";
    std::string name = run.param_file;
    if (head.size() + name.size() + tail.size() > kRoom) {
        // A long name keeps its end behind "...". With kRoom 76, head 14 and tail 18, the last 41
        // characters of the name are kept.
        name = "..." + name.substr(name.size() - (kRoom - head.size() - tail.size() - 3));
    }
    run.error_beep();
    // The status row is saved before the message and written back after the key, so the screen is
    // unchanged on return.
    const auto row = svc.scr_read_cells(24, 0, 24, 79);
    const std::string message = head + name + tail;
    if (svc.hooks.help_status_line) {
        svc.hooks.help_status_line(message);
    } else {
        svc.default_help_status_line(message);
    }
    svc.kbd_read();
    svc.scr_write_cells(24, 0, 24, 79, row);
    return false;
}

} // namespace

void draw_frame(RunState& run) {
    run.svc.scr_clear(0, pos(0, 0), pos(24, 79), run.normal);
    run.svc.scr_box(0, 0, 24, 79, run.normal);
}

void show_title_screen(RunState& run) {
    auto& svc = run.svc;
    for (std::size_t i = 0; i < kTitleBox.size(); ++i) {
        svc.scr_puts(pos(8 + static_cast<int>(i), 32), run.highlight, kTitleBox[i]);
    }
    for (const auto& line : kNotice) {
        const int len = static_cast<int>(std::strlen(line.text));
        // Each notice is centred on column 40: the 48-character first line starts at column 16.
        svc.scr_puts(pos(line.row, 40 - len / 2), run.highlight, line.text);
    }
    svc.scr_puts(pos(23, 28), run.highlight, "PRESS ANY KEY TO BEGIN");
    svc.hooks.help_aware_read();
    // Clears the inside between the separator rows, ready for the main menu.
    svc.scr_clear(0, pos(3, 1), pos(21, 78), run.normal);
}

void run_main_menu(RunState& run) {
    run.svc.scr_puts(pos(1, 2), run.highlight, "LUMERA TERM SETUP UTILITY");
    run.svc.scr_puts(pos(2, 0), run.normal, kSeparator.data());
    run.svc.scr_puts(pos(22, 0), run.normal, kSeparator.data());
    menu_loop(run, menus::kMain);
}

void save_now(RunState& run) {
    apply_trailing_backslash(run.block);
    pack(run.block);
    // The reference copy follows the file: after a failed write the exit asks again.
    if (write_parameter_file(run)) {
        run.reference = run.block.bytes;
    }
    // Unpacking happens whether or not the write succeeded, so editing always resumes on the
    // unpacked form.
    unpack(run.block);
}

void exit_question(RunState& run) {
    auto& svc = run.svc;
    apply_trailing_backslash(run.block);
    pack(run.block);
    // Unchanged since the last load or successful save, so the program leaves without asking.
    if (run.block.bytes == run.reference) {
        return;
    }
    svc.scr_clear(0, pos(5, 10), pos(9, 46), run.normal);
    svc.scr_box(5, 10, 9, 46, run.normal);
    svc.scr_puts(pos(7, 12), run.highlight, "MAKE CHANGES PERMANENT? (Y/N)");
    // Only an answer of 1 writes the file; a failed write shows its message and the exit goes on.
    if (svc.kbd_yes_no(pos(7, 42), run.highlight, 1) == 1) {
        write_parameter_file(run);
    }
}

} // namespace vintrel
