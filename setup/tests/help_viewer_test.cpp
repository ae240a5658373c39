// The help viewer on help files made for the case, and Alt-Z in the running application on
// the shipped sample help file.
#include "app_harness.h"
#include "help_file.h"
#include "help_topics.h"
#include "help_viewer.h"
#include "run_state.h"
#include "screen/screen_text.h"
#include "screen_lines.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace vintrel {
namespace {

namespace bios = screen::bios;
using screen::HeadlessBackend;
using screen::SoundEvent;
using testing::trimmed_row;

// Status-row texts, one for each set of page keys the viewer offers; ThreePagesForwardAndBack also
// checks that each one is centred on column 40.
constexpr const char* kOnly = "Esc: Exit Help";
constexpr const char* kNext = "PgDn: Next Page   Esc: Exit Help";
constexpr const char* kPrevious = "PgUp: Previous Page   Esc: Exit Help";
constexpr const char* kBoth = "PgUp: Previous Page    PgDn: Next Page   Esc: Exit Help";

// Topics laid out at their table offsets (line feeds in between), in a scratch directory
// that is the working directory; LUMERA is unset so only this directory counts.
class HelpViewer : public ::testing::Test {
  protected:
    // Members initialise in declaration order, so dir_ exists before in_ enters it, and svc_ is
    // built on hb_ before run_ takes svc_.
    HelpViewer() : in_(dir_.path()), run_(svc_) {
        // The old value is kept so the destructor can put it back after the test unsets LUMERA.
        if (const char* old = std::getenv("LUMERA")) {
            old_lumera_ = old;
        }
        ::unsetenv("LUMERA");
        // The first kBlockSize bytes of the sample parameter file become the run's block, and
        // unpack then turns them into editing form.
        const auto& prm = testing::sample_prm();
        std::copy(prm.begin(), prm.begin() + kBlockSize, run_.block.bytes.begin());
        unpack(run_.block);
        run_.install_hooks();
        // Fixed attributes for normal, highlighted and reverse text, so the screens the tests
        // compare hold known colours.
        run_.normal = 0x17;
        run_.highlight = 0x1F;
        run_.reverse = 0x71;
    }
    // LUMERA is restored only when it had a non-empty value before the test.
    ~HelpViewer() override {
        if (!old_lumera_.empty()) {
            ::setenv("LUMERA", old_lumera_.c_str(), 1);
        }
    }

    // The map iterates in topic order, and each text starts at its topic's table offset with line
    // feeds filling the gap. This relies on the offsets rising with the topic number and on each
    // text ending before the next topic's offset; otherwise the ASSERT stops this helper. A topic
    // outside the table makes at() throw.
    void write_help(const std::map<int, std::string>& topics) {
        std::string file;
        for (const auto& [topic, text] : topics) {
            const std::size_t at = kHelpTopicOffsets.at(static_cast<std::size_t>(topic));
            ASSERT_LE(file.size(), at) << "fixture topics overlap";
            file.resize(at, '\n');
            file += text;
        }
        // Each call replaces LUMERA.HLP in the scratch directory, so a test can write several
        // files in turn.
        std::ofstream(dir_.file("LUMERA.HLP"), std::ios::binary) << file;
    }

    // Something to come back to: a frame, text in several attributes, a cursor.
    void draw_something() {
        // A full-screen clear and frame, then three strings in different attributes, one of them
        // on the bottom row, which help overdraws.
        svc_.scr_clear(0, screen::pos(0, 0), screen::pos(24, 79), 0x17);
        svc_.scr_box(0, 0, 24, 79, 0x17);
        svc_.scr_puts(screen::pos(5, 10), 0x4E, "Some field text");
        svc_.scr_puts(screen::pos(23, 1), 0x71, "A prompt line");
        svc_.scr_puts(screen::pos(24, 30), 0x70, "row 24 too");
        // This cursor position (5, 14) is what ScreenAndCursorComeBackExactly expects after help
        // closes.
        svc_.scr_goto(5, 14);
    }

    // Only Tone events count, so sweeps are excluded. Sounds build up over the whole test unless
    // clear_sounds is called.
    int beeps() const {
        int n = 0;
        for (const auto& s : hb_.sounds()) {
            n += s.kind == SoundEvent::Kind::Tone ? 1 : 0;
        }
        return n;
    }

    const std::vector<std::string>& shots() const { return hb_.snapshots(); }

    testing::TempDir dir_;
    testing::InDir in_;
    HeadlessBackend hb_;
    screen::Services svc_{hb_};
    RunState run_;
    std::string old_lumera_;
};

// Builds a heading line, numbered text lines and a marker line, all ending in CR LF. For example,
// page("Port help", 3, m) gives five lines. The tests end a page that has a following page with
// 0x1E and a topic's last page with 0x1D.
std::string page(const std::string& heading, int lines, char marker) {
    std::string s = heading + "\r\n";
    for (int i = 1; i <= lines; ++i) {
        s += heading + " text " + std::to_string(i) + "\r\n";
    }
    return s + marker + "\r\n";
}

// All keys are queued before show_help runs. PgUp, PgDn and keypad PgDn are each refused with a
// beep (3 in all), and Esc leaves. Topic 26 sits right after the marker and must not appear.
TEST_F(HelpViewer, OnePageTopicRefusesBothPageKeys) {
    write_help({{25, page("Port help", 3, '\x1D')}, {26, page("Other topic", 1, '\x1D')}});
    draw_something();
    hb_.snapshot(true).press("PgUp").press("PgDn").key(bios::KeypadPgDn).press("Esc");
    show_help(run_, 25);
    ASSERT_EQ(shots().size(), 1u);
    testing::expect_golden("help_one_page", shots()[0]);
    EXPECT_EQ(beeps(), 3);
}

// Key trace: PgDn and keypad PgDn go to pages 2 and 3, PgDn on page 3 beeps and stays, then PgUp
// and keypad PgUp go back to page 1, and a last PgUp beeps. This gives seven snapshots matching
// want. "Not this topic" follows the 0x1D marker and must never show.
TEST_F(HelpViewer, ThreePagesForwardAndBack) {
    write_help({{22, page("First", 2, '\x1E') + page("Second", 3, '\x1E') +
                         page("Third", 1, '\x1D') + page("Not this topic", 1, '\x1D')}});
    draw_something();
    hb_.snapshot().press("PgDn").snapshot().key(bios::KeypadPgDn).snapshot();
    hb_.press("PgDn").snapshot().press("PgUp").snapshot().key(bios::KeypadPgUp).snapshot();
    hb_.press("PgUp").snapshot().press("Esc");
    show_help(run_, 22);
    struct Want {
        const char* heading;
        const char* status;
        const char* last_text; // on row 2 + lines - 1
        int lines;
    };
    const Want want[] = {
        {"First", kNext, "First text 2", 2},     {"Second", kBoth, "Second text 3", 3},
        {"Third", kPrevious, "Third text 1", 1}, {"Third", kPrevious, "Third text 1", 1},
        {"Second", kBoth, "Second text 3", 3},   {"First", kNext, "First text 2", 2},
        {"First", kNext, "First text 2", 2},
    };
    ASSERT_EQ(shots().size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const auto& s = shots()[i];
        // The heading is padded to 54 columns before the title, so "First" (5 characters) is
        // followed by 49 spaces.
        EXPECT_EQ(trimmed_row(s, 0), std::string(want[i].heading) +
                                         std::string(54 - std::strlen(want[i].heading), ' ') +
                                         "LUMERA TERM Online Help")
            << i;
        EXPECT_EQ(trimmed_row(s, 24), want[i].status) << i;
        // Centring: the status starts at 40 minus half its length, so kOnly (14 characters) starts
        // at column 33.
        EXPECT_EQ(testing::row_of(s, 24).find(want[i].status), 40 - std::strlen(want[i].status) / 2)
            << i;
        // Text line i is drawn on row 1 + i, so with 2 lines the last one is on row 3. The row
        // after it must be blank because the marker line is not drawn.
        EXPECT_EQ(trimmed_row(s, 1 + want[i].lines), want[i].last_text) << i;
        EXPECT_EQ(trimmed_row(s, 2 + want[i].lines), "") << i;
    }
    EXPECT_EQ(beeps(), 2); // PgDn on the last page, PgUp on the first
}

TEST_F(HelpViewer, TwentyTwoLinesWithoutMarkerOfferTheNextPage) {
    std::string topic = "Long\r\n";
    for (int i = 1; i <= 25; ++i) {
        topic += "row " + std::to_string(i) + "\r\n";
    }
    write_help({{30, topic + "\x1D\r\n"}});
    hb_.snapshot().press("PgDn").snapshot().press("Esc");
    show_help(run_, 30);
    ASSERT_EQ(shots().size(), 2u);
    EXPECT_EQ(trimmed_row(shots()[0], 23), "row 22");
    EXPECT_EQ(trimmed_row(shots()[0], 24), kNext);
    EXPECT_TRUE(trimmed_row(shots()[1], 0).starts_with("row 23 ")) << trimmed_row(shots()[1], 0);
    EXPECT_EQ(trimmed_row(shots()[1], 2), "row 24");
    EXPECT_EQ(trimmed_row(shots()[1], 3), "row 25");
    EXPECT_EQ(trimmed_row(shots()[1], 24), kPrevious);
}

// Twelve pages exist, but after nine PgDn presses page 10 is shown. Another PgDn beeps and leaves
// the screen identical, even though the status still offers PgDn. PgUp then shows page 9.
TEST_F(HelpViewer, TheTenthPageIsTheLastOneReached) {
    std::string topic;
    for (int p = 1; p <= 12; ++p) {
        topic += page("Page " + std::to_string(p), 1, p == 12 ? '\x1D' : '\x1E');
    }
    write_help({{0, topic}});
    for (int i = 0; i < 9; ++i) {
        hb_.press("PgDn");
    }
    hb_.snapshot().press("PgDn").snapshot().press("PgUp").snapshot().press("Esc");
    show_help(run_, 0);
    ASSERT_EQ(shots().size(), 3u);
    EXPECT_TRUE(trimmed_row(shots()[0], 0).starts_with("Page 10 "));
    EXPECT_EQ(trimmed_row(shots()[0], 24), kBoth);
    EXPECT_EQ(shots()[1], shots()[0]);
    EXPECT_TRUE(trimmed_row(shots()[2], 0).starts_with("Page 9 "));
    EXPECT_EQ(beeps(), 1);
}

// No help file is in reach because LUMERA is unset and the directory is empty. The viewer shows
// its message and takes exactly one key, which keys_left 0 confirms.
TEST_F(HelpViewer, MissingFileAsksForAnyKey) {
    draw_something();
    hb_.snapshot(true).type("x");
    show_help(run_, 23);
    ASSERT_EQ(shots().size(), 1u);
    testing::expect_golden("help_missing", shots()[0]);
    EXPECT_EQ(hb_.keys_left(), 0u);
}

// Each damaged file replaces the last one and is opened at topics 0, 24 and 36 with the same four
// keys. keys_left 0 shows that every queued key was consumed, so no run quit early or waited
// forever.
TEST_F(HelpViewer, DamagedFilesShowWhatThereIsAndKeepWorking) {
    const std::string long_line(10000, 'z');
    const std::map<int, std::string> files[] = {
        {{24, "Cut off\r\nhalf a li"}},
        {{36, "Last topic"}}, // topic 36 ends the file without any line end
        {{0, long_line}},     // 10,000 bytes, no line feed
        {{0, long_line + "\r\nx\r\n\x1D\r\n"}},
        {{2, std::string(40000, '\n')}}, // only empty lines, no markers at all
    };
    for (const auto& f : files) {
        write_help(f);
        for (int topic : {0, 24, 36}) {
            hb_.press("PgDn").press("PgDn").press("PgUp").press("Esc");
            show_help(run_, topic);
        }
    }
    EXPECT_EQ(hb_.keys_left(), 0u);
    // A 10,000-byte heading is cut to 53 characters plus a space, which keeps the title in place
    // at column 54.
    write_help({{36, "Last topic"}, {0, long_line}});
    hb_.snapshot().press("Esc");
    show_help(run_, 0);
    EXPECT_EQ(trimmed_row(shots().back(), 0),
              std::string(53, 'z') + " LUMERA TERM Online Help"); // the title stays
    // Topic 36 ends the file without a line end, yet it still shows as a heading on a single page.
    write_help({{36, "Last topic"}});
    hb_.snapshot().press("Esc");
    show_help(run_, 36);
    EXPECT_TRUE(trimmed_row(shots().back(), 0).starts_with("Last topic "));
    EXPECT_EQ(trimmed_row(shots().back(), 24), kOnly);
}

// top is written to scr_cursor_top before the cursor is turned on or off.
struct CursorCase {
    const char* name;
    bool shown;
    int top; // 0: the line editor's insert-mode block
};

// For each cursor shape, the video cells, cursor position, scan lines, shown flag and cursor depth
// are captured. They must all come back unchanged after visiting a second page of help.
TEST_F(HelpViewer, ScreenAndCursorComeBackExactly) {
    write_help({{22, page("One", 1, '\x1E') + page("Two", 1, '\x1D')}});
    const CursorCase cases[] = {
        {"shown, underline", true, 6}, {"shown, block", true, 0}, {"hidden", false, 6}};
    for (const auto& c : cases) {
        draw_something();
        svc_.scr_cursor_top = c.top;
        c.shown ? svc_.scr_cursor_on() : svc_.scr_cursor_off();
        const auto before = svc_.video().bytes();
        // The cells are copied before show_help runs, so the comparison is against the screen as
        // it was before help.
        const std::vector<std::uint8_t> cells(before.begin(), before.end());
        const auto start = svc_.video().cursor_start();
        const auto end = svc_.video().cursor_end();
        const int depth = svc_.cursor_depth();
        hb_.press("PgDn").press("Esc");
        show_help(run_, 22);
        const auto after = svc_.video().bytes();
        EXPECT_TRUE(std::equal(after.begin(), after.end(), cells.begin())) << c.name;
        EXPECT_EQ(svc_.video().cursor(), screen::pos(5, 14)) << c.name;
        EXPECT_EQ(svc_.video().cursor_start(), start) << c.name;
        EXPECT_EQ(svc_.video().cursor_end(), end) << c.name;
        EXPECT_EQ(svc_.scr_cursor_shown, c.shown ? 1 : 0) << c.name;
        EXPECT_EQ(svc_.cursor_depth(), depth) << c.name;
    }
}

TEST_F(HelpViewer, SweepsOnlyWithSoundEffects) {
    write_help({{22, page("One", 1, '\x1D')}});
    // Counts Sweep events and then clears all sounds, so each call sees only what happened since
    // the previous call.
    auto sweeps = [&] {
        int n = 0;
        for (const auto& s : hb_.sounds()) {
            n += s.kind == SoundEvent::Kind::Sweep ? 1 : 0;
        }
        hb_.clear_sounds();
        return n;
    };
    run_.block.set_word(off::kSoundEffects, 1);
    hb_.press("Esc");
    show_help(run_, 22);
    EXPECT_EQ(sweeps(), 2); // saving and restoring the screen
    run_.block.set_word(off::kSoundEffects, 0);
    hb_.press("Esc");
    show_help(run_, 22);
    EXPECT_EQ(sweeps(), 0);
}

// The heading of a topic's first page in the shipped help file.
std::string sample_heading(int topic) {
    // The shipped file is read at the topic's table offset with the same page reader, so the
    // expected heading comes from the file itself.
    std::ifstream in(VINTREL_SAMPLE_HLP, std::ios::binary);
    return read_help_page(in, kHelpTopicOffsets.at(static_cast<std::size_t>(topic))).heading;
}

// The directory holding the shipped help file, passed to the app as LUMERA.
std::string sample_dir() {
    return std::filesystem::path(VINTREL_SAMPLE_HLP).parent_path().string();
}

struct Route {
    const char* keys; // typed after the title screen
    int topic;
};

// Space leaves the title screen and the route's keys reach a screen. The screen is snapshotted,
// help is opened with Alt-Z and snapshotted, and Esc returns for a third snapshot that must equal
// the first. Four spare Escs then leave, and the file must be unchanged because nothing was
// edited.
TEST(AltZ, EveryScreenShowsItsTopicAndComesBack) {
    const Route routes[] =
        {
            {"", 22},   {"M", 22}, {"MG", 23}, {"MR", 24}, {"MP", 25}, {"TG", 26},
            {"TC", 35}, {"K", 27}, {"G", 28},  {"H", 29},  {"A", 30},  {"F", 31},
            {"C", 32},  {"P", 33}, {"C ", 32}, // the colour page past "Press any key to begin."
        };
    for (const auto& route : routes) {
        testing::AppOptions options;
        options.prm = testing::sample_prm();
        options.lumera_env = sample_dir();
        const auto r = testing::run_app(options, [&](HeadlessBackend& hb) {
            hb.press("Space").type(route.keys).snapshot(true).press("Alt-Z").snapshot();
            hb.press("Esc").snapshot(true);
            for (int i = 0; i < 4; ++i) {
                hb.press("Esc");
            }
        });
        ASSERT_EQ(r.snapshots.size(), 3u) << route.keys;
        EXPECT_TRUE(trimmed_row(r.snapshots[1], 0).starts_with(sample_heading(route.topic)))
            << route.keys << ": " << trimmed_row(r.snapshots[1], 0);
        EXPECT_EQ(r.snapshots[2], r.snapshots[0]) << route.keys;
        EXPECT_EQ(r.file, testing::sample_prm()) << route.keys;
    }
}

// After returning from help, Space leaves the title screen and Esc exits, with status 0.
TEST(AltZ, TitleScreenShowsTopicZero) {
    testing::AppOptions options;
    options.prm = testing::sample_prm();
    options.lumera_env = sample_dir();
    const auto r = testing::run_app(options, [](HeadlessBackend& hb) {
        hb.snapshot(true).press("Alt-Z").snapshot().press("Esc").snapshot(true);
        hb.press("Space").press("Esc");
    });
    ASSERT_EQ(r.snapshots.size(), 3u);
    EXPECT_TRUE(trimmed_row(r.snapshots[1], 0).starts_with(sample_heading(0)));
    EXPECT_EQ(r.snapshots[2], r.snapshots[0]);
    EXPECT_EQ(r.status, 0);
}

TEST(AltZ, InsideAFieldTheEditGoesOnWhereItWas) {
    // Dialing command ATDT: End, help, then Backspace and P make it ATDP.
    testing::AppOptions options;
    options.prm = testing::sample_prm();
    options.lumera_env = sample_dir();
    // MGB opens the dialing field and End puts the cursor after ATDT. After help, Backspace
    // removes the T, P is typed and Enter accepts. Three Escs and y then save, so offset 630 of
    // the saved file shows that the edit went on.
    const auto r = testing::run_app(options, [](HeadlessBackend& hb) {
        hb.press("Space").type("MGB").press("End").snapshot(true).press("Alt-Z").snapshot();
        hb.press("Esc").snapshot(true).press("Backspace").type("P").press("Enter");
        hb.press("Esc").press("Esc").press("Esc").type("y");
    });
    ASSERT_EQ(r.snapshots.size(), 3u);
    EXPECT_TRUE(trimmed_row(r.snapshots[1], 0).starts_with(sample_heading(23)));
    EXPECT_EQ(r.snapshots[2], r.snapshots[0]);
    EXPECT_EQ(testing::text_at(r.file, 630), "ATDP");
}

TEST(AltZ, WithoutHelpFileTheMessageAndAnyKeyReturn) {
    // No LUMERA directory is given, so the file is not found. The message is on row 10, the prompt
    // is on row 24, and "q" serves as the any-key answer.
    const auto r = testing::run_app(testing::sample_prm(), [](HeadlessBackend& hb) {
        hb.press("Space").snapshot(true).press("Alt-Z").snapshot().type("q").snapshot(true);
        hb.press("Esc");
    });
    ASSERT_EQ(r.snapshots.size(), 3u);
    EXPECT_EQ(trimmed_row(r.snapshots[1], 10),
              "The file LUMERA.HLP must be present for online help");
    EXPECT_EQ(trimmed_row(r.snapshots[1], 24), "Press any key to continue");
    EXPECT_EQ(r.snapshots[2], r.snapshots[0]);
    EXPECT_EQ(r.status, 0);
}

} // namespace
} // namespace vintrel
