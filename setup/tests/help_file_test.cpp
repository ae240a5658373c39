// The help reader on the shipped file and on damaged ones.
#include "help_file.h"
#include "help_topics.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vintrel {
namespace {

// Walks each offset in kHelpTopicOffsets over the shipped help file. The byte before must be a
// line feed, the line there must be non-blank and not begin with either marker, and read_help_page
// must report that same line as the heading.
TEST(HelpFile, EveryTopicOffsetIsTheStartOfItsHeadingLine) {
    const auto bytes = testing::read_file(VINTREL_SAMPLE_HLP);
    // Guarantees the last listed offset lies inside the file before bytes are indexed.
    ASSERT_GT(bytes.size(), kHelpTopicOffsets.back());
    for (std::size_t t = 0; t < kHelpTopicOffsets.size(); ++t) {
        const std::size_t at = kHelpTopicOffsets[t];
        EXPECT_EQ(bytes[at - 1], '\n') << "topic " << t;
        std::string heading;
        // The heading runs to the first carriage return or line feed, or to the file's end.
        for (std::size_t i = at; i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n'; ++i) {
            heading += static_cast<char>(bytes[i]);
        }
        EXPECT_FALSE(heading.empty()) << "topic " << t;
        EXPECT_NE(heading.find_first_not_of(' '), std::string::npos) << "topic " << t;
        EXPECT_NE(heading[0], kPageMarker) << "topic " << t;
        EXPECT_NE(heading[0], kTopicEndMarker) << "topic " << t;
        // The heading is what the reader shows for the topic's first page.
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(read_help_page(in, at).heading, heading) << "topic " << t;
    }
}

TEST(HelpFile, PagesEndAtMarkers) {
    std::istringstream in(
        "xHead 1\r\none\r\ntwo\r\n\x1E more\r\nHead 2\r\nthree\r\n\x1D\r\nnext\r\n");
    // Offset 1 skips the leading x. The 0x1E line ends the page with more set, and the rest of
    // that line is dropped. first.next points at the Head 2 line, and the 0x1D line ends the
    // topic.
    const HelpPage first = read_help_page(in, 1);
    EXPECT_EQ(first.heading, "Head 1");
    EXPECT_EQ(first.lines, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(first.more);
    const HelpPage second = read_help_page(in, first.next);
    EXPECT_EQ(second.heading, "Head 2");
    EXPECT_EQ(second.lines, std::vector<std::string>{"three"});
    EXPECT_FALSE(second.more);
}

std::string numbered_lines(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) {
        s += "line " + std::to_string(i) + "\r\n";
    }
    return s;
}

std::vector<std::string> line_texts(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) {
        v.push_back("line " + std::to_string(i));
    }
    return v;
}

TEST(HelpFile, A22LinePageWithoutMarkerGoesOnWithTheNextLineAsHeading) {
    std::istringstream in("H\r\n" + numbered_lines(1, 25) + "\x1D\r\n");
    const HelpPage first = read_help_page(in, 0);
    ASSERT_EQ(first.lines.size(), kHelpPageLines);
    EXPECT_EQ(first.lines.back(), "line 22");
    EXPECT_TRUE(first.more);
    const HelpPage second = read_help_page(in, first.next);
    EXPECT_EQ(second.heading, "line 23");
    EXPECT_EQ(second.lines, (std::vector<std::string>{"line 24", "line 25"}));
    EXPECT_FALSE(second.more);
}

TEST(HelpFile, AMarkerRightAfterAFullPageEndsItThere) {
    // A marker straight after the 22nd line belongs to that page instead of turning into the next
    // heading.
    std::istringstream end("H\r\n" + numbered_lines(1, 22) + "\x1D\r\n");
    EXPECT_FALSE(read_help_page(end, 0).more);
    std::istringstream more("H\r\n" + numbered_lines(1, 22) + "\x1E\r\nH2\r\nx\r\n\x1D\r\n");
    const HelpPage first = read_help_page(more, 0);
    ASSERT_TRUE(first.more);
    EXPECT_EQ(read_help_page(more, first.next).heading, "H2");
}

struct DamagedCase {
    const char* name;
    std::string file;
    std::uint64_t start;
    std::string heading;
    std::vector<std::string> lines;
    bool more;
};

TEST(HelpFile, DamagedFilesShowWhatThereIs) {
    const std::string long_line(10000, 'x');
    // Offsets beyond the end give an empty page, lines are cut to 79 characters, and bare line
    // feeds end lines. A marker with nothing after it, or an unmarked end of file, leaves more
    // false.
    const DamagedCase cases[] = {
        {"empty file", "", 0, "", {}, false},
        {"offset past the end", "H\r\nx\r\n\x1D\r\n", 50508, "", {}, false},
        {"offset far past the end", "H\r\n", UINT64_MAX / 2, "", {}, false},
        {"truncated inside a page", "H\r\none\r\ntw", 0, "H", {"one", "tw"}, false},
        {"truncated inside the heading", "Hea", 0, "Hea", {}, false},
        {"10,000 bytes without a line feed", long_line, 0, long_line.substr(0, 79), {}, false},
        {"long line inside a page",
         "H\r\n" + long_line + "\r\nafter\r\n\x1D\r\n",
         0,
         "H",
         {long_line.substr(0, 79), "after"},
         false},
        {"page marker as the last line", "H\r\nx\r\n\x1E\r\n", 0, "H", {"x"}, false},
        {"line feeds without carriage returns", "H\nx\n\x1D\n", 0, "H", {"x"}, false},
        {"no markers, file ends after 22 lines", "H\r\n" + numbered_lines(1, 22), 0, "H",
         line_texts(1, 22), false},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.file);
        const HelpPage page = read_help_page(in, c.start);
        EXPECT_EQ(page.heading, c.heading) << c.name;
        EXPECT_EQ(page.lines, c.lines) << c.name;
        EXPECT_EQ(page.more, c.more) << c.name;
    }
}

TEST(HelpFile, AFileWithoutMarkersIsWalkedInPagesOf23Lines) {
    std::istringstream in(numbered_lines(1, 50));
    std::vector<std::string> headings;
    HelpPage page = read_help_page(in, 0);
    headings.push_back(page.heading);
    while (page.more) {
        page = read_help_page(in, page.next);
        headings.push_back(page.heading);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"line 1", "line 24", "line 47"}));
    EXPECT_EQ(page.lines, (std::vector<std::string>{"line 48", "line 49", "line 50"}));
}

} // namespace
} // namespace vintrel
