// Start-up, menus, saving and the exit question of the running application, in both modes.
#include "app.h"
#include "app_harness.h"
#include "caller_block.h"
#include "screen/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

namespace vintrel {
namespace {

using testing::AppOptions;
using testing::run_app;
using testing::sample_prm;
using testing::text_at;
using testing::word_at;

// The sample with one toggle flipped, as an edit would leave it.
std::vector<std::uint8_t> sample_with_sound_off() {
    // Clearing byte 98 gives the same file that turn_sound_off followed by a save produces, as the
    // Exit tests check.
    auto v = sample_prm();
    v[98] = 0;
    return v;
}

// General page B (Sound effects ON -> OFF), back to the main menu.
void turn_sound_off(screen::HeadlessBackend& hb) {
    hb.type("GB").press("Space").press("Enter").press("Esc");
}

// status 255 together with keys_left 1 shows that the error came before the screen read any key.
// The address in the last case appears in hex in the block name.
TEST(StartUp, InvalidCallsAndMissingFiles) {
    struct Case {
        std::vector<std::string> args;
        bool with_file;
        const char* out;
    };
    const Case cases[] = {
        {{"x"}, true, "\nVINTREL Error: Invalid number of parameters\n"},
        {{"x", "lumera", "1"}, true, "\nVINTREL Error: Invalid number of parameters\n"},
        {{"a", "b", "c", "d"}, true, "\nVINTREL Error: Invalid number of parameters\n"},
        {{}, false, "\nVINTREL Error: Cannot open file LUMERA.PRM\n"},
        {{"LUMERA.PRM", "LUMERA", "3735879680"},
         true,
         "\nVINTREL Error: Cannot open parameter block /vintrel-DEAD0000\n"},
    };
    for (const auto& c : cases) {
        AppOptions options;
        options.args = c.args;
        if (c.with_file) {
            options.prm = sample_prm();
        }
        const auto r = run_app(options, [](auto& hb) { hb.press("Esc"); });
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.keys_left, 1u); // the screen was never used
    }
}

// The screen factory throws StartError, and its message is printed in the same error form with
// status 255.
TEST(StartUp, TooSmallTerminalIsAStartError) {
    testing::TempDir dir;
    testing::InDir in(dir.path());
    testing::write_file("LUMERA.PRM", sample_prm());
    std::ostringstream out;
    const int status = run_vintrel(
        {}, []() -> screen::Backend& { throw screen::StartError("terminal smaller than 80x25"); },
        out);
    EXPECT_EQ(status, 255);
    EXPECT_EQ(out.str(), "\nVINTREL Error: terminal smaller than 80x25\n");
}

// No prm option is given, so the only copy is in the LUMERA directory, reached with and without a
// trailing slash. A 10,000-character LUMERA is skipped, and the plain name is not found.
TEST(StartUp, LumeraDirectoryIsSearched) {
    testing::TempDir elsewhere;
    testing::write_file(elsewhere.file("LUMERA.PRM"), sample_with_sound_off());
    for (const std::string& dir : {elsewhere.path().string(), elsewhere.path().string() + "/"}) {
        AppOptions options;
        options.lumera_env = dir;
        const auto r = run_app(options, [](auto& hb) {
            hb.press("Space").type("G").snapshot().press("Esc").press("Esc");
        });
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(r.snapshots.size(), 1u);
        // Sound effects shows OFF: the file from LUMERA's directory was loaded.
        EXPECT_NE(r.snapshots[0].find("Sound effects ....... OFF"), std::string::npos);
    }
    AppOptions too_long;
    too_long.lumera_env = std::string(10000, 'x');
    const auto r = run_app(too_long, [](auto& hb) { hb.press("Esc"); });
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "\nVINTREL Error: Cannot open file LUMERA.PRM\n");
}

TEST(Exit, WithoutChangesAsksNothing) {
    const auto r = run_app(sample_prm(),
                           [](auto& hb) { hb.press("Space").type("K").press("Esc").press("Esc"); });
    EXPECT_EQ(r.status, 0);
    // keys_ran_out false shows that no exit question was left waiting for a key.
    EXPECT_FALSE(r.keys_ran_out);
    EXPECT_EQ(r.file, sample_prm());
}

TEST(Exit, SaveNowThenEscAsksNothing) {
    const auto r = run_app(sample_prm(), [](auto& hb) {
        hb.press("Space");
        turn_sound_off(hb);
        hb.type("s").press("Esc");
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.keys_ran_out);
    EXPECT_EQ(r.file, sample_with_sound_off());
}

// A leading "=" means typed text; anything else is a key name. y, Y, Enter and keypad Enter save,
// while n, N and Esc leave the file as it was.
TEST(Exit, AnswersOfTheQuestion) {
    struct Case {
        const char* key;
        bool saved;
        int beeps;
    };
    const Case cases[] = {
        {"=y", true, 0},  {"=Y", true, 0},  {"Enter", true, 0}, {"KeypadEnter", true, 0},
        {"=n", false, 0}, {"=N", false, 0}, {"Esc", false, 0},
    };
    for (const auto& c : cases) {
        const std::string key = c.key;
        const auto r = run_app(sample_prm(), [&](auto& hb) {
            hb.press("Space");
            turn_sound_off(hb);
            hb.press("Esc");
            if (key.starts_with('=')) {
                hb.type(key.substr(1));
            } else {
                hb.press(key);
            }
        });
        EXPECT_EQ(r.status, 0) << c.key;
        EXPECT_EQ(r.keys_left, 0u) << c.key;
        EXPECT_EQ(r.file, c.saved ? sample_with_sound_off() : sample_prm()) << c.key;
    }
    // Alt-Z and other keys are refused there and the question stays.
    const auto r = run_app(sample_prm(), [](auto& hb) {
        hb.press("Space");
        turn_sound_off(hb);
        hb.press("Esc").press("Alt-Z").type("x").type("y");
    });
    // Alt-Z and x each beep, and y then answers and saves.
    EXPECT_EQ(r.beeps(), 2);
    EXPECT_EQ(r.file, sample_with_sound_off());
}

// Nothing is edited, yet the exit question is asked because the slot at 258 lacks its backslash.
// The saved file then has it.
TEST(Exit, MissingBackslashCountsAsAChange) {
    auto prm = sample_prm();
    const std::string dl = "C:\\DL";
    std::fill(prm.begin() + 258, prm.begin() + 258 + 65, 0);
    std::copy(dl.begin(), dl.end(), prm.begin() + 258);
    const auto r = run_app(prm, [](auto& hb) { hb.press("Space").press("Esc").type("y"); });
    EXPECT_EQ(r.keys_left, 0u);
    EXPECT_EQ(text_at(r.file, 258), "C:\\DL\\");
}

TEST(Menus, LettersArrowsAndReturnToTheItem) {
    const auto r = run_app(sample_prm(), [](auto& hb) {
        // X is no menu letter, so it beeps, and Up from the first item wraps to the last one.
        hb.press("Space").type("X").press("Up").snapshot(true); // X beeps; Up wraps to SAVE
        hb.type("H").press("Esc").snapshot(true);               // back on HOST MODE OPTIONS
        hb.press("Esc");
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.beeps(), 1);
    ASSERT_EQ(r.snapshots.size(), 2u);
    testing::expect_golden("main_menu_last_item", r.snapshots[0]);
    testing::expect_golden("main_menu_back_from_host", r.snapshots[1]);
}

TEST(Menus, PortColourAndHelpComeBackWithEsc) {
    // Each opens its page (or help) and Esc leads back to the menu; spare Escs are fine.
    const std::vector<std::vector<const char*>> routes = {
        {"=M", "=P", "Esc", "Esc"}, // port assignments, then out of the modem menu
        {"=C", "Esc"},              // window colours
        {"Alt-Z", "Esc"},           // help on the main menu
    };
    for (const auto& route : routes) {
        const auto r = run_app(sample_prm(), [&](auto& hb) {
            hb.press("Space");
            // Typed entries start with "=", and the rest are key names pressed as they are.
            for (const std::string key : route) {
                if (key.starts_with('=')) {
                    hb.type(key.substr(1));
                } else {
                    hb.press(key);
                }
            }
            hb.press("Esc").press("Esc").press("Esc");
        });
        EXPECT_EQ(r.status, 0) << route[0];
        EXPECT_FALSE(r.keys_ran_out) << route[0];
        EXPECT_EQ(r.file, sample_prm()) << route[0];
    }
}

// A POSIX shared-memory block standing in for the terminal program's memory.
class SharedBlock {
  public:
    // A leftover object of the same name is unlinked first, so the O_EXCL create succeeds. size
    // can exceed the content, leaving zeroes after it, or be set shorter to test refusal.
    SharedBlock(std::uint32_t address, const std::vector<std::uint8_t>& content, off_t size)
        : name_(caller_block_name(address)) {
        ::shm_unlink(name_.c_str());
        fd_ = ::shm_open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::ftruncate(fd_, size), 0);
        EXPECT_EQ(::pwrite(fd_, content.data(), content.size(), 0),
                  static_cast<ssize_t>(content.size()));
    }
    // Copying is deleted because the destructor closes the descriptor and unlinks the name.
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;
    ~SharedBlock() {
        ::close(fd_);
        ::shm_unlink(name_.c_str());
    }
    // Reads the first n bytes of the object.
    std::vector<std::uint8_t> bytes(std::size_t n) const {
        std::vector<std::uint8_t> v(n);
        EXPECT_EQ(::pread(fd_, v.data(), n, 0), static_cast<ssize_t>(n));
        return v;
    }

  private:
    std::string name_;
    int fd_ = -1;
};

std::uint32_t test_address() {
    // Adds the low 16 bits of the process id, so test processes running at the same time use
    // different block names.
    return 0x7E570000u + static_cast<std::uint32_t>(::getpid() & 0xFFFF);
}

TEST(StartedByTerminal, AnswersAndHandBack) {
    // The file on disk differs from the caller's block in its header and one option.
    auto on_disk = sample_prm();
    // The disk copy differs in its header byte 0 and in option byte 100.
    on_disk[0] = 'D';
    on_disk[100] = 99;
    for (const char* answer : {"n", "y"}) {
        // The block is 1200 bytes, ten more than one parameter block, so byte 1195 can show that
        // nothing is written past 1190.
        SharedBlock shared(test_address(), sample_prm(), 1190 + 10);
        AppOptions options;
        options.prm = on_disk;
        options.args = {"LUMERA.PRM", "LUMERA", std::to_string(test_address())};
        const auto r = run_app(options, [&](auto& hb) {
            hb.snapshot(true); // no title screen in this mode
            turn_sound_off(hb);
            hb.press("Esc").type(answer);
        });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.keys_left, 0u);
        ASSERT_FALSE(r.snapshots.empty());
        testing::expect_golden("main_menu_by_terminal", r.snapshots[0]);
        // The edited block goes back to the caller whatever the answer.
        auto handed_back = shared.bytes(1200);
        EXPECT_EQ(std::vector<std::uint8_t>(handed_back.begin(), handed_back.begin() + 1190),
                  sample_with_sound_off());
        EXPECT_EQ(handed_back[1195], 0);
        // The file gets bytes 10-1189 only on yes; its header stays its own.
        auto want = std::string(answer) == "y" ? sample_with_sound_off() : on_disk;
        want[0] = 'D';
        EXPECT_EQ(r.file, want) << answer;
    }
}

TEST(StartedByTerminal, ShortBlockIsAStartError) {
    // An 1189-byte block is one byte short, so start-up fails and the block's bytes stay as they
    // were.
    SharedBlock shared(test_address(), std::vector<std::uint8_t>(1189, 1), 1189);
    AppOptions options;
    options.prm = sample_prm();
    options.args = {"LUMERA.PRM", "LUMERA", std::to_string(test_address())};
    const auto r = run_app(options, [](auto& hb) { hb.press("Esc"); });
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.out.find("VINTREL Error: Cannot open parameter block /vintrel-"),
              std::string::npos);
    EXPECT_EQ(shared.bytes(1189), std::vector<std::uint8_t>(1189, 1));
}

TEST(Save, UnwritableFileIsReportedAndLeftAlone) {
    // Started by the terminal with a file name that does not exist: never created.
    SharedBlock shared(test_address(), sample_prm(), 1190);
    AppOptions options;
    options.args = {"NOSUCH.PRM", "LUMERA", std::to_string(test_address())};
    // The save fails with two beeps and is reported. Space clears the message, and the exit
    // question's y fails again. r.files empty shows that no file appeared.
    const auto r = run_app(options, [](auto& hb) {
        turn_sound_off(hb);
        hb.type("S").snapshot(true).press("Space").press("Esc").type("y").press("Space");
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.keys_left, 0u);
    EXPECT_TRUE(r.files.empty()); // nothing was created
    ASSERT_EQ(r.snapshots.size(), 1u);
    testing::expect_golden("save_failed", r.snapshots[0]);
    EXPECT_EQ(r.beeps(), 2);

    // A name too long for the status row shows its end.
    options.args[0] = "/no/such/dir/" + std::string(300, 'x') + ".PRM";
    const auto long_name =
        run_app(options, [](auto& hb) { hb.type("S").snapshot().press("Space").press("Esc"); });
    ASSERT_EQ(long_name.snapshots.size(), 1u);
    const std::string& screen = long_name.snapshots[0];
    // Skips the snapshot's final newline to find the previous one, leaving the bottom row.
    const std::string last_row = screen.substr(screen.rfind('\n', screen.size() - 2) + 1);
    // The name is too long for the row, so it shows "..." followed by the name's end.
    EXPECT_NE(last_row.find(" Cannot write ...xxxx"), std::string::npos) << last_row;
    EXPECT_NE(last_row.find("x.PRM, press any key..."), std::string::npos) << last_row;
}

} // namespace
} // namespace vintrel
