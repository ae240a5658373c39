/*
 * Draws one menu as a column of items centred in the work area, with the starting item in reverse
 * video. It then loops on plain keys: the arrows move the highlight and wrap, Enter returns the
 * highlighted item, Esc returns 0, and a letter returns the first item whose text begins with it.
 */
#include "menus.h"
#include "prompts.h"

namespace vintrel {

using screen::pos;
namespace key = screen::key;

int select_from_menu(RunState& run, const MenuTable& menu, int first) {
    auto& svc = run.svc;
    const int n = static_cast<int>(menu.items.size());
    // For the main menu, 10 items at spacing 1 give (23 - 10) / 2 + 1 = 7 as the first row, and
    // width 22 gives column (77 - 22) / 2 + 2 = 29.
    const int top = (23 - n * menu.spacing) / 2 + 1;
    const int col = (77 - menu.width) / 2 + 2;
    auto item = [&](int k, Attr a) {
        svc.scr_puts(pos(top + k * menu.spacing, col), a, menu.items[static_cast<std::size_t>(k)]);
    };

    svc.scr_cursor_off();
    clear_work_area(run);
    show_prompt(run, prompt::kList);
    // A `first` outside 1 to n starts on the first item.
    int current = (first >= 1 && first <= n) ? first - 1 : 0;
    for (int k = 0; k < n; ++k) {
        item(k, k == current ? run.reverse : run.normal);
    }
    for (;;) {
        KeyCode k = svc.kbd_read_plain();
        item(current, run.normal);
        if (k == key::Enter) {
            return current + 1;
        }
        if (k == key::Esc) {
            return 0;
        }
        if (k == key::Up) {
            current = (current + n - 1) % n;
        } else if (k == key::Down) {
            current = (current + 1) % n;
        } else {
            if (k >= 'a' && k <= 'z') {
                k = static_cast<KeyCode>(k - 'a' + 'A');
            }
            // The k < 0x100 test keeps extended key codes from matching a text byte. Item texts
            // are matched by their first character as written, so only upper-case initials can
            // match after the folding above.
            for (int c = 0; c < n && k < 0x100; ++c) {
                if (static_cast<std::uint8_t>(menu.items[static_cast<std::size_t>(c)][0]) == k) {
                    return c + 1;
                }
            }
            run.error_beep();
        }
        item(current, run.reverse);
    }
}

} // namespace vintrel
