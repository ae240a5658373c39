// Whole screens of the running application against golden files (text and attributes).
#include "app_harness.h"

#include <gtest/gtest.h>

namespace vintrel {
namespace {

using testing::run_app;
using testing::sample_prm;

// Two snapshots are taken, one before and one after Space, so index 0 is the title and index 1 the
// main menu. The closing Esc must end the run with status 0.
TEST(Screens, TitleThenMainMenu) {
    const auto r = run_app(sample_prm(), [](auto& hb) {
        hb.snapshot(true).press("Space").snapshot(true).press("Esc");
    });
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.snapshots.size(), 2u);
    testing::expect_golden("title", r.snapshots[0]);
    testing::expect_golden("main_menu", r.snapshots[1]);
}

struct PageCase {
    const char* golden;
    const char* keys; // menu letters that lead to the page
};

// Each case starts a fresh run, so no page sees state left by another.
TEST(Screens, EveryOptionPage) {
    const PageCase cases[] = {
        {"page_modem", "MG"},           {"page_modem_results", "MR"}, {"page_terminal", "TG"},
        {"page_terminal_colour", "TC"}, {"page_kermit", "K"},         {"page_general", "G"},
        {"page_host_mode", "H"},        {"page_ascii_transfer", "A"}, {"page_file_path", "F"},
        {"page_protocol", "P"},
    };
    for (const auto& c : cases) {
        const std::string keys = c.keys;
        const auto r = run_app(sample_prm(), [&](auto& hb) {
            hb.press("Space").type(keys).snapshot(true);
            // The loop presses Esc keys.size() + 1 times; for "MG" that is three presses.
            // keys_left of 0 then shows that every queued key was taken.
            for (std::size_t i = 0; i <= keys.size(); ++i) {
                hb.press("Esc");
            }
        });
        // All cases share one test, so the golden name tags each failure.
        EXPECT_EQ(r.status, 0) << c.golden;
        EXPECT_EQ(r.keys_left, 0u) << c.golden;
        ASSERT_EQ(r.snapshots.size(), 1u) << c.golden;
        testing::expect_golden(c.golden, r.snapshots[0]);
    }
}

TEST(Screens, TerminalColourSamplesFollowAnEdit) {
    // Normal becomes 64 (black on red): the sample box and its first line change at once.
    const auto r = run_app(sample_prm(), [](auto& hb) {
        hb.press("Space").type("TC").type("A").press("Tab").type("64").press("Enter");
        // Three Esc presses climb back out. The changed colour then brings the exit question,
        // which "n" answers.
        hb.snapshot(true).press("Esc").press("Esc").press("Esc").type("n");
    });
    EXPECT_EQ(r.keys_left, 0u);
    ASSERT_EQ(r.snapshots.size(), 1u);
    testing::expect_golden("page_terminal_colour_edited", r.snapshots[0]);
}

TEST(Screens, SubMenus) {
    const auto r = run_app(sample_prm(), [](auto& hb) {
        // The Esc from the modem menu returns to the main menu, where T opens the terminal menu.
        hb.press("Space").type("M").snapshot(true).press("Esc").type("T").snapshot(true);
        hb.press("Esc").press("Esc");
    });
    ASSERT_EQ(r.snapshots.size(), 2u);
    testing::expect_golden("menu_modem", r.snapshots[0]);
    testing::expect_golden("menu_terminal", r.snapshots[1]);
}

TEST(Screens, ExitQuestion) {
    // A changed toggle on the general page, then Esc to the main menu and Esc again.
    const auto r = run_app(sample_prm(), [](auto& hb) {
        hb.press("Space").type("GH").press("Space").press("Enter").press("Esc").press("Esc");
        hb.snapshot(true).type("n");
    });
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.snapshots.size(), 1u);
    testing::expect_golden("exit_question", r.snapshots[0]);
    // Comparing the file with the original shows that answering "n" leaves the parameter file
    // unchanged despite the toggled setting.
    EXPECT_EQ(r.file, sample_prm());
}

TEST(Screens, ListPopUp) {
    const auto r = run_app(sample_prm(), [](auto& hb) {
        // Four Esc presses close the pop-up and climb back out of every level, so the run can end.
        hb.press("Space").type("TG").type("A").snapshot(true).press("Esc").press("Esc");
        hb.press("Esc").press("Esc");
    });
    ASSERT_EQ(r.snapshots.size(), 1u);
    testing::expect_golden("list_popup", r.snapshots[0]);
}

TEST(Screens, MonochromeUsesTheMonochromeAttributes) {
    testing::AppOptions options;
    options.prm = sample_prm();
    // AppOptions is used instead of the plain overload because the video mode must be set before
    // the run starts.
    options.config.video_mode = screen::kModeMono;
    const auto r =
        run_app(options, [](auto& hb) { hb.press("Space").snapshot(true).press("Esc"); });
    ASSERT_EQ(r.snapshots.size(), 1u);
    testing::expect_golden("main_menu_mono", r.snapshots[0]);
}

} // namespace
} // namespace vintrel
