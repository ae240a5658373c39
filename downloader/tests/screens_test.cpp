/*
 * Checks the screens and the line console they go through, by capturing everything a LineConsole
 * writes into a string stream. The banner is compared with an inline text, the help screen with a
 * golden file, and every box row is measured in display columns. The ScreenLine tests drive the
 * field mark directly: SaveField marks a column and ToField returns there so later writes
 * overwrite it. The stream then holds each line as it finally reads.
 */
#include "golden.h"
#include "line_console.h"
#include "screen_line.h"
#include "screens.h"

#include <gtest/gtest.h>
#include <sstream>

namespace morvelin {
namespace {

// The null second argument gives the console no key source, since these screens only write.
std::string Capture(const std::function<void(Console&)>& show) {
    std::ostringstream out;
    LineConsole console(out, nullptr);
    show(console);
    return out.str();
}

// The raw string starts with a newline, so the expected banner opens on an empty line.
const char* const kBanner = R"(
╔════════════════════════════════════════════════╗
║ Bootstrap DownLoad Monitor Program V2.0 [04-99]║
║ Free software of the KORVENA-SBC kit, 2026     ║
║ Hardware Board : KORVENA-SBC Version 2.0A      ║
║ Memory Monitor : EEPROM Atmel AT29C512/29C010  ║
╚════════════════════════════════════════════════╝
Start to Download on Com2 : ...........Esc to Stop
)";

TEST(Screens, BannerNamesThePortInUse) {
    EXPECT_EQ(Capture([](Console& c) { ShowBanner(c, 2); }), kBanner);
    EXPECT_NE(Capture([](Console& c) { ShowBanner(c, 1); }).find("on Com1 : ..."),
              std::string::npos);
}

TEST(Screens, HelpScreen) {
    EXPECT_EQ(Capture(ShowHelp), testing::ReadGolden("help.txt"));
}

TEST(Screens, BoxRowsAreFiftyColumns) {
    for (const std::string& screen :
         {Capture(ShowHelp), Capture([](Console& c) { ShowBanner(c, 1); })}) {
        std::istringstream lines(screen);
        std::string line;
        while (std::getline(lines, line)) {
            // Box glyphs take three bytes each in UTF-8, so width is measured with Utf8Columns
            // rather than size().
            if (line.starts_with("║") || line.starts_with("╔") || line.starts_with("╚") ||
                line.starts_with("╠") || line.starts_with("═") || line.starts_with("Start")) {
                EXPECT_EQ(Utf8Columns(line), 50U) << line;
            }
        }
    }
}

TEST(ScreenLine, FieldRewritesOverwriteAndClear) {
    std::ostringstream out;
    LineConsole console(out, nullptr);
    console.Write("Title : ");
    console.SaveField();
    console.Write("  1 %");
    console.ToField();
    // ClearToEnd below drops this bell and the text after it again.
    console.Write(" 50 %\a....Stop");
    console.ToField();
    console.ClearToEnd();
    console.Write("100 %");
    console.Write("\n");
    console.Write("Title : ");
    console.SaveField();
    console.Write("100 %");
    console.ToField();
    console.Write("..........Long Message\n");
    EXPECT_EQ(out.str(), "Title : 100 %\nTitle : ..........Long Message\n");
}

TEST(ScreenLine, BellsTakeNoColumn) {
    std::ostringstream out;
    LineConsole console(out, nullptr);
    console.Write("ab\a");
    console.SaveField();
    // The bell keeps its place but counts as no column, so XY replaces exactly c and d.
    console.Write("cd\aef");
    console.ToField();
    console.Write("XY");
    console.Finish();
    EXPECT_EQ(out.str(), "ab\aXY\aef\n");
}

TEST(ScreenLine, NamesAndBoardBytesShowAsGlyphs) {
    std::ostringstream out;
    LineConsole console(out, nullptr);
    console.WriteUtf8("día\x1b[2J.s19");
    console.WriteGlyph(0x07);
    console.WriteGlyph(0xC9);
    console.Write("\n");
    EXPECT_EQ(out.str(), "día←[2J.s19•╔\n") << "no escape reaches the terminal";
}

} // namespace
} // namespace morvelin
