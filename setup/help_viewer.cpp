/*
 * Shows one help topic full screen, reading pages from LUMERA.HLP as they are needed. show_help
 * saves the screen and cursor, opens the file through find_data_file and hands it to Viewer.
 * Viewer keeps a history of page start offsets: it reads and draws the page at history_[count_],
 * then counts that page as shown. PgDn records the next start in the slot after the current page,
 * and PgUp steps count_ back by two so the redraw reads the previous page again. After Esc, or
 * after any key when the file is missing, the screen, cursor position and cursor visibility are
 * restored.
 */
#include "help_viewer.h"

#include "file_search.h"
#include "help_file.h"
#include "help_topics.h"
#include "run_state.h"

#include <array>
#include <fstream>
#include <memory>
#include <new>
#include <string_view>

namespace vintrel {

using screen::pos;
namespace key = screen::key;

namespace {

constexpr std::size_t kHistory = 10;
constexpr std::size_t kHeadingWidth = 53;
constexpr const char* kMissing = "The file LUMERA.HLP must be present for online help";

namespace status {
constexpr const char* kBoth = "PgUp: Previous Page    PgDn: Next Page   Esc: Exit Help";
constexpr const char* kNext = "PgDn: Next Page   Esc: Exit Help";
constexpr const char* kPrevious = "PgUp: Previous Page   Esc: Exit Help";
constexpr const char* kOnly = "Esc: Exit Help";
constexpr const char* kAnyKey = "Press any key to continue";
} // namespace status

// page_count includes the page on screen, so a value above 1 means PgUp has an earlier page to go
// back to.
const char* status_text(bool more, std::size_t page_count) {
    if (more) {
        return page_count > 1 ? status::kBoth : status::kNext;
    }
    return page_count > 1 ? status::kPrevious : status::kOnly;
}

void status_line(RunState& run, std::string_view text) {
    if (run.svc.hooks.help_status_line) {
        run.svc.hooks.help_status_line(text);
    } else {
        run.svc.default_help_status_line(text);
    }
}

Attr block_colour(const RunState& run, std::size_t offset) {
    // Colours are stored as words, and only the low byte is used as the attribute.
    return static_cast<Attr>(run.block.word(offset) & 0xFF);
}

std::uint64_t topic_offset(int topic) {
    if (topic < 0 || static_cast<std::size_t>(topic) >= kHelpTopicOffsets.size()) {
        return UINT64_MAX; // past any file: an empty page
    }
    return kHelpTopicOffsets[static_cast<std::size_t>(topic)];
}

bool is_key(KeyCode k, KeyCode plain) {
    // Accepts the key itself or its key::grey form.
    return k == plain || k == key::grey(plain);
}

class Viewer {
  public:
    Viewer(RunState& run, std::ifstream& file, int topic) : run_(run), file_(file) {
        history_[0] = topic_offset(topic);
    }

    void run() {
        const Attr bar = block_colour(run_, off::kStatusLineColour);
        run_.svc.scr_clear(0, pos(0, 0), pos(0, 79), bar);
        run_.svc.scr_puts(pos(0, 55), bar, "LUMERA TERM Online Help");
        bool redraw = true;
        for (;;) {
            if (redraw) {
                draw_page(bar);
                redraw = false;
            }
            const KeyCode k = run_.svc.kbd_read();
            if (k == key::Esc) {
                return;
            }
            // Example: on the third page count_ is 3. Subtracting 2 leaves 1, so the redraw reads
            // history_[1], the second page, and count_ becomes 2 again.
            if (is_key(k, key::PgUp) && count_ > 1) {
                count_ -= 2;
                redraw = true;
            } else if (is_key(k, key::PgDn) && page_.more && count_ < kHistory) {
                // count_ already counts the current page, so this is the slot after it; the redraw
                // reads it and advances count_.
                history_[count_] = page_.next;
                redraw = true;
            } else {
                run_.error_beep();
            }
        }
    }

  private:
    void draw_page(Attr bar) {
        auto& svc = run_.svc;
        page_ = read_help_page(file_, history_[count_]);
        ++count_;
        // Only columns 0 to 53 of the bar are cleared, which keeps the title at column 55.
        svc.scr_clear(0, pos(0, 0), pos(0, 53), bar);
        // Columns 1-53: a longer heading would run into the title.
        svc.scr_puts(pos(0, 1), bar, std::string_view(page_.heading).substr(0, kHeadingWidth));
        svc.scr_clear(0, pos(1, 0), pos(23, 79), run_.normal);
        for (std::size_t i = 0; i < page_.lines.size(); ++i) {
            svc.scr_puts(pos(2 + static_cast<int>(i), 1), run_.normal, page_.lines[i]);
        }
        status_line(run_, status_text(page_.more, count_));
    }

    RunState& run_;
    std::ifstream& file_;
    std::array<std::uint64_t, kHistory> history_{};
    std::size_t count_ = 0; // pages shown, counting the one on screen
    HelpPage page_;
};

} // namespace

void show_help(RunState& run, int topic) {
    auto& svc = run.svc;
    // If allocation fails, saved stays null and the help still runs.
    std::unique_ptr<screen::ScreenBuffer> saved;
    try {
        saved = std::make_unique<screen::ScreenBuffer>();
    } catch (const std::bad_alloc&) {
        // scr_save_screen and scr_restore_screen report it.
    }
    std::ifstream file(find_data_file("LUMERA.HLP"), std::ios::binary);

    // Visibility is captured before the cursor is hidden, so the end can restore it.
    const bool cursor_was_shown = svc.scr_cursor_shown != 0;
    svc.scr_cursor_off();
    svc.scr_save_screen(saved.get());
    svc.scr_push_cursor();

    svc.scr_clear(0, pos(0, 0), pos(24, 79), block_colour(run, off::kNormalColour));
    status_line(run, " ");
    if (file.is_open()) {
        Viewer(run, file, topic).run();
    } else {
        svc.scr_puts(pos(10, 13), run.normal, kMissing);
        status_line(run, status::kAnyKey);
        svc.kbd_read();
    }

    file.close();
    // Teardown mirrors the setup: the screen is restored before the cursor position is popped, and
    // visibility comes back last.
    svc.scr_restore_screen(saved.get());
    saved.reset();
    svc.scr_pop_cursor();
    if (cursor_was_shown) {
        svc.scr_cursor_on();
    }
}

} // namespace vintrel
