// Pseudo-operations: bytes, messages and the listing's address column.
#include "test_support.h"

#include <gtest/gtest.h>

namespace okra {
namespace {

// bytes is a hexadecimal string turned into bytes by test::hex_bytes; messages is every output
// line joined with newlines.
struct Case {
    const char* source;
    const char* bytes;
    const char* messages; // both passes
};

// $1ff warns once per pass while '<' takes its low byte silently; a space ends the operand, so "
// fcb 1 ,2" gives only 01; bare fcb and fdb emit one zero byte or word; fdb keeps 16 bits
// silently; fcc ignores text after the closing delimiter, and ';' ends the line before it; fill
// keeps the value's low byte and needs a count; rmb emits no bytes, and lines after end still
// assemble.
const Case cases[] = {
    {" fcb 1,2,$1ff,-1", "01 02 ff ff",
     "1: Warning --- Value truncated\n1: Warning --- Value truncated\n"},
    {" fcb <$1ff", "ff", ""},
    {" fcb 1, 2", "01 02", ""},
    // Lines whose operand is empty because a comment follows the label or begins the line.
    {"lbl ; note\n ; only\n fcb 1", "01", ""},
    {" fcb 1 ,2", "01", ""},
    {" fcb", "00", ""},
    {" db 10h,20h", "10 20", ""},
    {" fdb", "00 00", ""},
    {" fdb $1234,5", "12 34 00 05", ""},
    {" dw $1ffff, -2", "ff ff ff fe", ""},
    {" fcc /AB/", "41 42", ""},
    {" fcc \"AB\"", "41 42", ""},
    {" fcc /A B/ trailing", "41 20 42", ""},
    {" fcc", "", ""},
    {" fcc //", "", ""},
    {" fcc /AB", "41 42", "1: Missing Delimiter\n"},
    {" fcc /A;B/", "41", "1: Missing Delimiter\n"},
    {" fill $ff,3", "ff ff ff", ""},
    {" fill $1ab, 2", "ab ab", ""},
    {" fill $ff", "", "1: Bad fill\n"},
    {" zmb 0", "", ""},
    {" bsz 3", "00 00 00", ""},
    {" rmb 2\n fcb 1", "01", ""},
    {" end\n fcb 7", "07", ""},
    {" nam x\n name x\n ttl x\n spc\n fcb 7", "07", ""},
    {" equ 5", "", "1: EQU requires label\n"},
    {" opt list", "", "1: Unrecognized OPT\n"},
    {" opt L", "", "1: Unrecognized OPT\n"},
    {" opt", "", "1: Unrecognized OPT\n"},
};

std::string messages(const std::string& output) {
    // Empty output gives an empty string, which the silent cases expect.
    std::string text;
    for (const std::string& line : test::output_lines(output))
        text += line + "\n";
    return text;
}

TEST(PseudoOperations, BytesAndMessages) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RunResult result = test::assemble(std::string(c.source) + "\n");
        EXPECT_EQ(messages(result.output), c.messages);
        // Bytes are checked only when the run succeeds; a failed run must produce no object at
        // all.
        if (result.exit_status == 0)
            EXPECT_EQ(test::decode_object(result.object).bytes, test::hex_bytes(c.bytes));
        else
            EXPECT_EQ(result.object, "");
    }
}

TEST(PseudoOperations, RecordsFollowOrgAndRmb) {
    // Each entry is a record's address and its count, data bytes plus three: fcb 1,2,3 gives 06.
    auto records = [](const char* source) {
        return test::decode_object(test::assemble(source).object).records;
    };
    EXPECT_EQ(records(" org $8000\n fcb 1,2,3\n org $9000\n fcb 4,5\n"),
              (std::vector<std::string>{"8000:06", "9000:05"}));
    // rmb 4 after one byte starts a new record at 8000 + 1 + 4 = 8005.
    EXPECT_EQ(records(" org $8000\n fcb 1\n rmb 4\n fcb 2\n"),
              (std::vector<std::string>{"8000:04", "8005:04"}));
    EXPECT_EQ(records(" fcb 1\n"), (std::vector<std::string>{"0000:04"}));
    // 40 bytes split into 32 at 8000 (count 0x23) and 8 at 8020 (count 0x0B).
    EXPECT_EQ(records(" org $8000\n zmb 40\n"), (std::vector<std::string>{"8000:23", "8020:0B"}));
    // Reserving two bytes from $ffff wraps the counter to 0001.
    EXPECT_EQ(records(" org $ffff\n rmb 2\n fcb 9\n"), (std::vector<std::string>{"0001:04"}));
}

TEST(PseudoOperations, LabelsTakeTheCounterBeforeTheLine) {
    // With -s the symbol table lists each label: start takes 0100 before its org, buf 8000, next
    // 800a after rmb 10, and an equ label its value.
    RunResult result =
        test::assemble(" org $100\nstart org $8000\nbuf rmb 10\nten equ 10\nnext fcb *\n", {"-s"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_NE(result.output.find("buf              8000\n"), std::string::npos);
    EXPECT_NE(result.output.find("next             800a\n"), std::string::npos);
    EXPECT_NE(result.output.find("start            0100\n"), std::string::npos);
    EXPECT_NE(result.output.find("ten              000a\n"), std::string::npos);
}

TEST(PseudoOperations, ListingAddressColumn) {
    RunResult result =
        test::assemble("start org $8000\n rmb 10\nten equ 10\n opt l\n end\nlabel\n nop\n", {"-l"});
    auto lines = test::output_lines(result.output);
    ASSERT_EQ(lines.size(), 7u);
    // The org line lists the new counter, the equ line its value, and opt, end and a lone label
    // list no address.
    EXPECT_EQ(lines[0].substr(0, 10), "0001 8000 ");
    EXPECT_EQ(lines[1].substr(0, 10), "0002 8000 ");
    EXPECT_EQ(lines[2].substr(0, 10), "0003 000a ");
    EXPECT_EQ(lines[3].substr(0, 10), "0004      ");
    EXPECT_EQ(lines[4].substr(0, 10), "0005      ");
    EXPECT_EQ(lines[5].substr(0, 10), "0006      ");
    // nop still assembles after end, at 800a, with its byte 01.
    EXPECT_EQ(lines[6].substr(0, 13), "0007 800a 01 ");
}

TEST(PseudoOperations, OptChangesOptionsInBothPasses) {
    // opt l turns the listing on; since options carry over, pass 2 lists from line 1.
    RunResult on = test::assemble(" nop\n opt l\n");
    EXPECT_NE(on.output.find("0001 0000 01"), std::string::npos);
    // opt l,c turns on only the listing
    RunResult first_only = test::assemble(" opt l,c\n nop\n");
    EXPECT_NE(first_only.output.find("0002 0000 01" + std::string(17, ' ') + " nop"),
              std::string::npos);
    // the last opt wins over the command line
    RunResult off = test::assemble(" nop\n opt nol\n", {"-l"});
    // The source's opt nol overrides -l, so nothing is listed.
    EXPECT_EQ(test::output_lines(off.output).size(), 0u);
    RunResult contc = test::assemble(" opt contc\n nop\n", {"-l"});
    EXPECT_NE(contc.output.find("[ 2 ] "), std::string::npos);
    RunResult noc = test::assemble(" opt noc\n nop\n", {"-l", "c"});
    EXPECT_EQ(noc.output.find("[ 2 ] "), std::string::npos);
    RunResult symbols = test::assemble("x nop\n opt s\n");
    EXPECT_NE(symbols.output.find("\fx                0000\n"), std::string::npos);
    RunResult cross = test::assemble("x nop\n opt cre\n");
    EXPECT_NE(cross.output.find("\fx                0000 *0001 \n"), std::string::npos);
}

TEST(PseudoOperations, PageHeadersAreNumberedFromTwoAndNotListed) {
    RunResult result = test::assemble(" nop\n page\n nop\n pag\n", {"-l"});
    // Each header starts with a form feed, the file name, 40 spaces and the page number; two page
    // directives give pages 2 and 3.
    std::string expected_first = "\ft.asm" + std::string(5 + 35, ' ') + "page   2\n";
    std::string expected_second = "\ft.asm" + std::string(5 + 35, ' ') + "page   3\n";
    auto first = result.output.find(expected_first);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(result.output.find(expected_second, first), std::string::npos);
    EXPECT_EQ(result.output.find("0002"), std::string::npos);
    EXPECT_EQ(result.output.find("0004"), std::string::npos);
    // without the listing nothing is printed
    RunResult quiet = test::assemble(" page\n");
    EXPECT_EQ(quiet.output.find('\f'), std::string::npos);
}

TEST(PseudoOperations, EquOfALaterSymbolIsAPhasingError) {
    RunResult later = test::assemble("a equ b\nb equ 5\n");
    EXPECT_EQ(later.exit_status, 1);
    EXPECT_NE(later.output.find("1: Phasing Error\n"), std::string::npos);
    // A forward reference alone is not the error: with b equal to 0 the run succeeds.
    RunResult zero = test::assemble("a equ b\nb equ 0\n");
    EXPECT_EQ(zero.exit_status, 0);
}

} // namespace
} // namespace okra
