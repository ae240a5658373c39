// Line reading (126-character reads, text mode) and field splitting.
#include "fields.h"
#include "line_reader.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace okra {
namespace {

// Hands out at most `chunk` bytes per read, to cross every buffer boundary; chunk 0 offers all
// the bytes in memory at once, as a mapped file does.
class ChunkedSource : public ByteSource {
  public:
    ChunkedSource(std::string text, std::size_t chunk)
        : text_(std::move(text)), chunk_(chunk), exact_(text_.begin(), text_.end()) {}
    // From a block of the exact size, so that the sanitizer sees a read past the end.
    std::string_view contents() const override {
        return chunk_ == 0 ? std::string_view(exact_.data(), exact_.size()) : std::string_view();
    }
    std::size_t read(char* buffer, std::size_t size) override {
        std::size_t count = std::min({size, chunk_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, count);
        at_ += count;
        return count;
    }

  private:
    std::string text_;
    std::size_t chunk_;
    std::vector<char> exact_;
    std::size_t at_ = 0;
};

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

// Long inputs, so that lines are also found in place inside a large block.
TEST(LineReader, ManyLinesWithSpecialBytes) {
    std::string text;
    Lines expected;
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
            text += line + std::string(130 - line.size(), 'y') + "\n";
            expected.push_back(line + std::string(126 - line.size(), 'y'));
            line = "yyyy";
            [[fallthrough]];
        default:
            text += i % 5 == 2 ? "" : line + "\n";
        }
        expected.push_back(line);
    }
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
    for (std::size_t at : {0u, 1u, 238u, 239u, 240u, 241u, 479u, 480u, 481u, 590u, 599u}) {
        std::size_t row = at / 10;
        std::size_t column = at % 10;
        Lines all(60, line);
        Lines cut_by_nul = all;
        cut_by_nul[row] = line.substr(0, column);
        Lines ended(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(row));
        if (column != 0)
            ended.push_back(line.substr(0, column));
        const std::pair<char, Lines> cases[] = {{'\r', all}, {'\0', cut_by_nul}, {'\x1a', ended}};
        for (const auto& [special, expected] : cases) {
            std::string text = plain;
            text.insert(at, 1, special);
            for (std::size_t chunk : {0u, 1u << 20})
                EXPECT_EQ(read_all(text, chunk), expected)
                    << "byte " << int(special) << " at " << at << " chunk " << chunk;
        }
    }
}

TEST(LineReader, ReadsAtMost126CharactersAtATime) {
    std::string a125(125, 'a');
    std::string b126(126, 'b');
    std::string c200(200, 'c');
    struct Case {
        std::string text;
        Lines lines;
    };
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
    bool has_fields;
    const char* label;
    const char* mnemonic;
    const char* operand;
};

TEST(Fields, SplitsLabelMnemonicAndOperand) {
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
    };
    std::array<char, 128> storage{};
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.line);
        Fields fields;
        ASSERT_EQ(split_fields(c.line, fields, storage), c.has_fields);
        EXPECT_EQ(fields.label, c.label);
        EXPECT_EQ(fields.mnemonic, c.mnemonic);
        EXPECT_EQ(fields.operand, c.operand);
    }
}

} // namespace
} // namespace okra
