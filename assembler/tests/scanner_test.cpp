// Line reading (126-character reads, text mode) and field splitting.
#include "byte_search.h"
#include "fields.h"
#include "line_reader.h"
#include "test_support.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace okra {
namespace {

using test::ChunkedSource;

// With chunk 0 the source's read() always returns 0 bytes, so the reader can only get the text
// through contents(); every other chunk size feeds it through read(). The lines are collected as
// owned strings, so they outlive the reader and the local buffer.
std::vector<std::string> read_all(const std::string& text, std::size_t chunk) {
    ChunkedSource source(text, chunk);
    std::vector<char> buffer;
    LineReader reader(source, buffer);
    std::vector<std::string> lines;
    for (std::string_view line; reader.next(line);)
        lines.emplace_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

// The window in use (vector code where the processor has it) and the portable one agree for
// every byte value at every position.
TEST(ByteWindow, MasksMatchTheByteAtATimeWindow) {
    // 319 bytes, so a 64-byte window at any start from 0 to 255 stays inside: the last one ends at
    // byte 318. Since 7 and 256 share no factor, i * 7 % 256 takes every byte value once in each
    // 256 consecutive positions.
    std::array<char, 64 + 255> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 256);
    for (std::size_t start = 0; start < 256; ++start) {
        const char* p = bytes.data() + start;
        for (int value = 0; value < 256; ++value) {
            char c = static_cast<char>(value);
            // Both the 64-byte one-byte compare and the 16-byte two-byte compare are checked, each
            // against the portable window, for all 256 values of c at every start.
            ASSERT_EQ(ByteWindow<64>(p).equal(c), PortableByteWindow<64>(p).equal(c)) << value;
            ASSERT_EQ(ByteWindow<16>(p).equal(c, ' '), PortableByteWindow<16>(p).equal(c, ' '));
        }
        // The window's last byte always equals itself, so bit 63 of its mask must be set: bit i of
        // the mask stands for byte i of the window.
        EXPECT_NE(ByteWindow<64>(p).equal(p[63]) >> 63, 0u);
    }
}

// Long inputs, so that lines are also found in place inside a large block.
TEST(LineReader, ManyLinesWithSpecialBytes) {
    std::string text;
    Lines expected;
    // The five kinds of line cycle. Kind 0 ends in CR LF and reads back without the CR. Kind 1 has
    // a NUL that drops the rest of its line. Kind 2 is 130 characters long and splits after 126.
    // Kinds 3 and 4 are plain.
    for (int i = 0; i < 200; ++i) {
        std::string line = "line" + std::to_string(i);
        switch (i % 5) {
        case 0:
            text += line + "\r\n";
            break;
        case 1:
            text += line + std::string(1, '\0') + "hidden\n";
            break;
        case 2:
            // For i = 2, "line2" gets 125 'y's, 130 bytes in all. The first read takes "line2" and
            // 121 'y's (126 characters), and the 4 left over come back as the separate line
            // "yyyy".
            text += line + std::string(130 - line.size(), 'y') + "\n";
            expected.push_back(line + std::string(126 - line.size(), 'y'));
            line = "yyyy";
            [[fallthrough]];
        default:
            // Kind 2 has already written its text, so the fallthrough adds nothing for it, and
            // only its "yyyy" remainder is pushed below.
            text += i % 5 == 2 ? "" : line + "\n";
        }
        expected.push_back(line);
    }
    // The Ctrl-Z ends the input, so "after" is never read and "last" is the final line even
    // without a newline.
    text += "last\x1a"
            "after\n";
    expected.push_back("last");
    for (std::size_t chunk : {0u, 1u, 13u, 4096u, 1u << 20})
        EXPECT_EQ(read_all(text, chunk), expected) << chunk;
}

TEST(LineReader, ManyPlainLines) {
    std::string text;
    Lines expected;
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 0 to 139. Any line of 126 characters or more splits after 126. A line
        // of exactly 126 also gives an empty second line, because substr(126) is empty.
        std::string line(static_cast<std::size_t>(i % 140), static_cast<char>('a' + i % 26));
        text += line + "\n";
        if (line.size() >= 126) {
            expected.push_back(line.substr(0, 126));
            expected.push_back(line.substr(126));
        } else {
            expected.push_back(line);
        }
    }
    for (std::size_t chunk : {0u, 1u, 13u, 4096u, 1u << 20})
        EXPECT_EQ(read_all(text, chunk), expected) << chunk;
}

// One special byte anywhere in a long block, the block's edges and the scan's chunk edges
// included, must turn off reading the block as plain lines.
TEST(LineReader, OneSpecialByteAnywhereInALongBlock) {
    const std::string line = "abcdefghi";
    std::string plain;
    for (int i = 0; i < 60; ++i)
        plain += line + "\n";
    // plain is 60 ten-byte lines, 600 bytes. Each position puts the special byte before byte at:
    // at 0 starts the block, at 599 sits just before the last newline, and the others straddle the
    // 240- and 480-byte marks.
    for (std::size_t at : {0u, 1u, 238u, 239u, 240u, 241u, 479u, 480u, 481u, 590u, 599u}) {
        std::size_t row = at / 10;
        std::size_t column = at % 10;
        Lines all(60, line);
        Lines cut_by_nul = all;
        cut_by_nul[row] = line.substr(0, column);
        Lines ended(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(row));
        if (column != 0)
            ended.push_back(line.substr(0, column));
        // A carriage return is dropped wherever it falls, even mid-line, so all lines come back
        // whole. A NUL cuts its line at the column. A Ctrl-Z ends the input there.
        const std::pair<char, Lines> cases[] = {{'\r', all}, {'\0', cut_by_nul}, {'\x1a', ended}};
        for (const auto& [special, expected] : cases) {
            std::string text = plain;
            text.insert(at, 1, special);
            // Both chunk sizes give the reader the whole text as one block, one through contents()
            // and one through a single read().
            for (std::size_t chunk : {0u, 1u << 20})
                EXPECT_EQ(read_all(text, chunk), expected)
                    << "byte " << int(special) << " at " << at << " chunk " << chunk;
        }
    }
}

// Skipping the bytes that some lines took lands where reading them would have.
TEST(LineReader, SkipsWhatReadingTook) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "l" + std::to_string(i) + std::string(i % 7 == 0 ? 130 : 0, 'x') +
                (i % 3 == 0 ? "\r\n" : "\n");
    text += "last\x1a"
            "after\n";
    for (std::size_t chunk : {0, 1, 5, 300}) {
        for (std::size_t skipped : {1, 37, 250, 399}) {
            SCOPED_TRACE(std::to_string(chunk) + " " + std::to_string(skipped));
            ChunkedSource reading(text, chunk);
            ChunkedSource skipping(text, chunk);
            std::vector<char> buffer_a;
            std::vector<char> buffer_b;
            LineReader reader(reading, buffer_a);
            LineReader skipper(skipping, buffer_b);
            std::string_view line;
            for (std::size_t i = 0; i < skipped; ++i)
                ASSERT_TRUE(reader.next(line));
            // consumed() gives what the first reader has taken so far. The second reader skips
            // that much without producing lines, then must go on exactly where the first one
            // stands.
            ASSERT_TRUE(skipper.skip(reader.consumed()));
            Lines rest_read;
            Lines rest_skipped;
            while (reader.next(line))
                rest_read.emplace_back(line);
            while (skipper.next(line))
                rest_skipped.emplace_back(line);
            EXPECT_EQ(rest_skipped, rest_read);
            EXPECT_EQ(rest_read.back(), "last");
            // After reading stops at the Ctrl-Z, the reader reports itself finished.
            EXPECT_TRUE(reader.finished());
        }
    }
    ChunkedSource source("a\nb\n", 1);
    std::vector<char> buffer;
    LineReader reader(source, buffer);
    // Skipping 5 from a 4-byte source fails, so skip reports false when the source has fewer bytes
    // than asked.
    EXPECT_FALSE(reader.skip(5));
}

TEST(LineReader, ReadsAtMost126CharactersAtATime) {
    std::string a125(125, 'a');
    std::string b126(126, 'b');
    std::string c200(200, 'c');
    struct Case {
        std::string text;
        Lines lines;
    };
    // A newline right after a full 126-character read ends an empty line, because the read stopped
    // before it. The same happens after CR LF, and it gives the extra "" entries. Text after a
    // final unterminated line still comes back, and a trailing newline adds no empty line.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one\ntwo", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {a125 + "\nx\n", {a125, "x"}},
        {b126 + "\nx\n", {b126, "", "x"}},
        {b126, {b126}},
        {c200 + "\n", {std::string(126, 'c'), std::string(74, 'c')}},
        {"a\r\nb\r\r\n", {"a", "b"}},
        {std::string(126, 'd') + "\r\n", {std::string(126, 'd'), ""}},
        {"a\nb\x1a"
         "c\nd\n",
         {"a", "b"}},
        {"\x1a"
         "a\n",
         {}},
        {std::string("ab\0cd\nef\n", 9), {"ab", "ef"}},
    };
    for (const Case& c : cases)
        for (std::size_t chunk : {0u, 1u, 7u, 1000u, 1u << 20})
            EXPECT_EQ(read_all(c.text, chunk), c.lines) << c.text.substr(0, 20) << " " << chunk;
}

struct FieldCase {
    const char* line;
    // Expected return value of split_fields: false only for lines that hold no fields at all.
    bool has_fields;
    const char* label;
    const char* mnemonic;
    const char* operand;
};

TEST(Fields, SplitsLabelMnemonicAndOperand) {
    // A '*' or ';' in the first column makes the whole line a comment. A colon ending a label is
    // dropped once. Only the mnemonic is lowercased. A ';' ends the operand even inside fcc or fcb
    // delimiters, but not when it is glued to the mnemonic.
    const FieldCase cases[] = {
        {"", false, "", "", ""},
        {"* comment", false, "", "", ""},
        {"; comment", false, "", "", ""},
        {" ; comment", true, "", "", ""},
        {" *", true, "", "*", ""},
        {"loop:  nop", true, "loop", "nop", ""},
        {"loop::", true, "loop:", "", ""},
        {"start LDAA #5 load it", true, "start", "ldaa", "#5 load it"},
        {"\tldaa\t#5 ;load it", true, "", "ldaa", "#5 "},
        {" rts;done", true, "", "rts;done", ""},
        {" rts ;done", true, "", "rts", ""},
        {" fcc /A;B/", true, "", "fcc", "/A"},
        {" fcb 'x;'", true, "", "fcb", "'x"},
        {"lbl ; note", true, "lbl", "", ""},
        {"   ", true, "", "", ""},
        {" MiXeD_9 OpErAnD", true, "", "mixed_9", "OpErAnD"},
        // Only A to Z change case, also next to them and with the high bit set.
        {" @AZ[`az{", true, "", "@az[`az{", ""},
        {" \xC1\xDA\xE1Q", true, "", "\xC1\xDA\xE1q", ""},
        {" ABCDEFGH x", true, "", "abcdefgh", "x"},
        {" ABCDEFGHI x", true, "", "abcdefghi", "x"},
        {"a\nb c", true, "a", "", "\nb c"},
        // Around the 16- and 32-byte windows.
        {"l ldaa 12345678", true, "l", "ldaa", "12345678"},
        {"l ldaa 123456789", true, "l", "ldaa", "123456789"},
        {"l ldaa 1234567;9", true, "l", "ldaa", "1234567"},
        {"label_of_fifteen nop", true, "label_of_fifteen", "nop", ""},
        {"l ldaa 123456789012345678901234", true, "l", "ldaa", "123456789012345678901234"},
        {"l ldaa 1234567890123456789012345", true, "l", "ldaa", "1234567890123456789012345"},
        {"label_longer_than_the_window_of_sixty_four_bytes_is_still_whole: nop ; c", true,
         "label_longer_than_the_window_of_sixty_four_bytes_is_still_whole", "nop", ""},
        {"                                  nop 1", true, "", "nop", "1"},
    };
    // One 128-byte storage array is passed to every case in turn.
    std::array<char, 128> storage{};
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Past the line, bytes a field must not take in.
        std::string padded = c.line;
        // Pads in 4-byte steps, so the padded text ends between 200 and 203 bytes.
        while (padded.size() < 200)
            padded += "q; \t";
        Fields fields;
        ASSERT_EQ(
            split_fields(std::string_view(padded.data(), std::strlen(c.line)), fields, storage),
            c.has_fields);
        EXPECT_EQ(fields.label, c.label);
        EXPECT_EQ(fields.mnemonic, c.mnemonic);
        EXPECT_EQ(fields.operand, c.operand);
    }
}

} // namespace
} // namespace okra
