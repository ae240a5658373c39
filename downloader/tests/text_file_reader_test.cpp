/*
 * Tests TextFileReader's line splitting, together with CountFile and RecordInWindow. ReadAll
 * writes bytes into a file in a fresh TempDir and reads lines until AtEnd. The Reader cases pin
 * down how lines end, where data stops and how long lines are cut. The Problem cases check which
 * line CountFile reports first, and the Window cases check which records the address check
 * accepts.
 */
#include "file_check.h"
#include "srecord_files.h"
#include "temp_dir.h"
#include "text_file_reader.h"

#include <gtest/gtest.h>
#include <vector>

namespace morvelin::testing {
namespace {

// The TempDir lives through the reading; if the open fails, the expectation reports it and an
// empty list comes back.
std::vector<std::string> ReadAll(const std::string& bytes) {
    TempDir dir;
    TempDir::Write("f.s19", bytes);
    auto file = TextFileReader::Open("f.s19");
    EXPECT_TRUE(file.has_value());
    std::vector<std::string> lines;
    while (file && !file->AtEnd()) {
        lines.push_back(file->ReadLine());
    }
    return lines;
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class Reader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(Reader, SplitsLinesAsTheDownloaderAlwaysHas) {
    EXPECT_EQ(ReadAll(GetParam().bytes), GetParam().lines);
}

// A 300-character line reads back as its first 255 characters.
const std::string k300(300, 'A');
const std::string k255(255, 'A');

// The cases fix the splitting: CR ends a line, one LF right after it is dropped, a lone LF is an
// ordinary character, Ctrl-Z ends the data, and characters past 255 are dropped until the next CR;
// for example, AB CR CR LF CD gives AB, an empty line, then CD.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reader,
    ::testing::Values(ReaderCase{"Empty", "", {}},
                      ReaderCase{"CarriageReturns", "AB\rCD\r", {"AB", "CD"}},
                      ReaderCase{"CrLf", "AB\r\nCD\r\n", {"AB", "CD"}},
                      ReaderCase{"LastLineWithoutEnd", "AB\r\nCD", {"AB", "CD"}},
                      ReaderCase{"LineFeedAloneIsACharacter", "AB\nCD\n", {"AB\nCD\n"}},
                      ReaderCase{"LineFeedBeforeCr", "AB\n\rCD", {"AB\n", "CD"}},
                      ReaderCase{"OnlyOneLineFeedSkipped", "AB\r\n\nCD\r", {"AB", "\nCD"}},
                      ReaderCase{"BlankLines", "AB\r\n\r\n\r\nCD\r\n", {"AB", "", "", "CD"}},
                      ReaderCase{"CrCrLf", "AB\r\r\nCD", {"AB", "", "CD"}},
                      ReaderCase{"CtrlZEndsTheData",
                                 "AB\rCD\x1a"
                                 "EF\r",
                                 {"AB", "CD"}},
                      ReaderCase{"CtrlZAfterLineEnd", "AB\r\n\x1a\r\nCD", {"AB"}},
                      ReaderCase{"CtrlZFirst",
                                 "\x1a"
                                 "AB\r",
                                 {}},
                      ReaderCase{"CutAt255", k300 + "\rB\r", {k255, "B"}},
                      ReaderCase{"CutLineEndsAtCtrlZ",
                                 k300 + "\x1a"
                                        "B\r",
                                 {k255}},
                      ReaderCase{"LineFeedsOnlyGiveOneCutLine",
                                 [] {
                                     // Forty records of 17 characters each, ended by LF alone,
                                     // make 680 characters with no CR, so the whole file is one
                                     // line cut to its first 255 characters.
                                     std::string bytes;
                                     for (int i = 0; i < 40; ++i) {
                                         bytes += "S1130000AABBCCDD\n";
                                     }
                                     return bytes;
                                 }(),
                                 {[] {
                                     std::string first;
                                     for (int i = 0; i < 40; ++i) {
                                         first += "S1130000AABBCCDD\n";
                                     }
                                     return first.substr(0, 255);
                                 }()}}),
    [](const auto& info) { return info.param.name; });

TEST(Reader, LinesAcrossBufferBoundaries) {
    // Lengths of 200 to 206 characters plus CR LF make 12,294 bytes, with line ends at shifting
    // offsets.
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 60; ++i) {
        std::string line(200 + i % 7, static_cast<char>('A' + i % 26));
        bytes += line + "\r\n";
        expected.push_back(line);
    }
    EXPECT_EQ(ReadAll(bytes), expected);
}

TEST(Reader, CannotOpenAMissingFileOrADirectory) {
    TempDir dir;
    EXPECT_FALSE(TextFileReader::Open("missing.s19").has_value());
    // A directory is rejected too, by the reader's own check after the open.
    EXPECT_FALSE(TextFileReader::Open(dir.path().string()).has_value());
    EXPECT_FALSE(CountFile("missing.s19").has_value());
}

TEST(CountFile, TotalsTheLinesWithoutTheirEnds) {
    TempDir dir;
    // Lengths of 16, 0, 14 and 10: the blank line and all CR LF ends add nothing, giving 40.
    TempDir::Write("f.s19", "S00600004844521B\r\n\r\nS105A000AABBF5\r\nS9030000FC\r\n");
    const auto count = CountFile("f.s19");
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(count->total, 40U);
    EXPECT_FALSE(count->problem.has_value());
}

TEST(CountFile, CountsPastSixtyFiveThousandCharacters) {
    TempDir dir;
    TempDir::Write("f.s19", EightByteRecords(3072));
    const auto count = CountFile("f.s19");
    ASSERT_TRUE(count.has_value());
    EXPECT_FALSE(count->problem.has_value());
    // 3072 lines of 26 characters plus the 10-character end record make 79,882, beyond the 65,535
    // a 16-bit count can hold.
    EXPECT_EQ(count->total, 3072U * 26U + 10U);
}

struct ProblemCase {
    const char* name;
    std::string bytes;
    std::size_t line;
    FileProblem::Kind kind;
};

class Problem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(Problem, NamesTheFirstLineTheBoardCannotTake) {
    TempDir dir;
    TempDir::Write("f.s19", GetParam().bytes);
    const auto count = CountFile("f.s19");
    ASSERT_TRUE(count.has_value());
    ASSERT_TRUE(count->problem.has_value());
    // Lines are numbered from 1, and blank lines count.
    EXPECT_EQ(count->problem->line, GetParam().line);
    EXPECT_EQ(count->problem->kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Problem,
    ::testing::Values(ProblemCase{"TrailingBlank", "S105A000AABBF5\r\nS9030000FC \r\n", 2,
                                  FileProblem::Kind::kOddLength},
                      ProblemCase{"CutLongLine", "\r\n" + std::string(300, 'A') + "\r\n", 2,
                                  FileProblem::Kind::kOddLength},
                      ProblemCase{"BelowTheWindow", "\r\n\r\nS1059FFFAABBF5\r\nS1051000AABB00\r\n",
                                  3, FileProblem::Kind::kOutsideWindow},
                      ProblemCase{"OddBeforeWindow", "S1051000AABB00\r\nS9\r\nS1\r\n", 1,
                                  FileProblem::Kind::kOutsideWindow}),
    [](const auto& info) { return info.param.name; });

struct WindowCase {
    const char* line;
    bool inside;
};

class Window : public ::testing::TestWithParam<WindowCase> {};

// A record is inside when all its data bytes fall in $A000-$FFFF: count 13h holds 16 data bytes,
// so from FFF0 they end at FFFF, and from FFF1 they end one past it.
TEST_P(Window, JudgesTheAddressesTheBoardWouldWrite) {
    EXPECT_EQ(RecordInWindow(GetParam().line), GetParam().inside) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Window,
    ::testing::Values(WindowCase{"S113A00000112233445566778899AABBCCDDEEFF00", true},
                      WindowCase{"S1139FF000112233445566778899AABBCCDDEEFF00", false},
                      WindowCase{"S113FFF000112233445566778899AABBCCDDEEFF00", true},
                      WindowCase{"S113FFF100112233445566778899AABBCCDDEEFF00", false},
                      WindowCase{"S1051000AABB00", false}, WindowCase{"S10500FFAABB00", false},
                      WindowCase{"S105FFFFAA00", false}, // the count's second byte would wrap
                      WindowCase{"S105FFFEAABB00", true},
                      WindowCase{"S107FFFEAABB00", false}, // count 7: four bytes from FFFE
                      WindowCase{"S105a000AABB00", false}, // the board reads "a0" as 10h
                      WindowCase{"S1030000FC", true},      // no data, nothing written
                      WindowCase{"S102FF80FC", false},     // a count below 3 wraps: 255 bytes
                      WindowCase{"S9030000FC", true}, WindowCase{"S00600004844521B", true},
                      WindowCase{"S105A0", true}));

} // namespace
} // namespace morvelin::testing
