// Symbols, forward references replayed in pass 2, and the table prints.
#include "name_key.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace okra {
namespace {

// Names that differ in any byte, or only in length, get different keys; the short loads
// read exactly the bytes asked for.
TEST(Symbols, NameKeysTellEveryNameApart) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    // load_short packs bytes little-endian: byte i goes to bits 8i and up. For count 2 that is 'a'
    // | 'b' << 8 = 0x6261, and count 0 gives 0.
    for (std::size_t count = 0; count <= 8; ++count) {
        std::uint64_t expected = 0;
        for (std::size_t i = 0; i < count; ++i)
            expected |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        EXPECT_EQ(load_short(text.data(), count), expected) << count;
    }
    std::set<std::uint64_t> keys;
    std::set<std::pair<std::uint64_t, std::uint32_t>> long_keys;
    // The 36 characters are all different, so every substring of lengths 1 to 7 is a distinct
    // name, including names that differ only in length. Each one's key must be new to the set.
    for (std::size_t length = 1; length <= 7; ++length)
        for (std::size_t at = 0; at + length <= text.size(); ++at)
            EXPECT_TRUE(
                keys.insert(NameKey::of(std::string_view(text).substr(at, length)).key).second);
    // Longer names share their first seven bytes' key; the hash tells these apart.
    for (char last = 'a'; last <= 'z'; ++last) {
        // "label_xa" to "label_xz" are eight bytes long and agree in their first seven.
        NameKey key = NameKey::of(std::string("label_x") + last);
        long_keys.insert({key.key, key.hash});
    }
    EXPECT_EQ(long_keys.size(), 26u);
}

TEST(Symbols, ForwardReferenceKeepsExtendedInPassTwo) {
    RunResult result = test::assemble(" ldaa fwd\n ldaa <fwd\nfwd equ $10\n ldaa fwd\nafter nop\n");
    EXPECT_EQ(result.exit_status, 0) << result.output;
    EXPECT_EQ(test::decode_object(result.object).bytes, test::hex_bytes("b6 00 10 96 10 96 10 01"));
}

TEST(Symbols, TwoForwardReferencesOnOneLineAreBothTakenUp) {
    // Were only one of line 1's records taken up, the other would block line 4's record and
    // line 4 would shrink to direct in pass 2.
    RunResult result =
        test::assemble(" ldaa a+b\na equ 1\nb equ 2\n ldaa c\nc equ 3\nd nop\n ldaa a\n");
    EXPECT_EQ(result.exit_status, 0) << result.output;
    EXPECT_EQ(test::decode_object(result.object).bytes,
              test::hex_bytes("b6 00 03 b6 00 03 01 96 01"));

    RunResult pair = test::assemble(" fdb a+a\n ldaa a\na equ $10\n ldaa a\n", {"-cre"});
    EXPECT_EQ(test::decode_object(pair.object).bytes, test::hex_bytes("00 20 b6 00 10 96 10"));
    EXPECT_NE(pair.output.find("a                0010 *0003 0001 0001 0002 0004 \n"),
              std::string::npos);
}

TEST(Symbols, ForwardReferencesInTheSecondFileMatchItsOwnLines) {
    // Line 1 of each file refers forward; line numbers restart in each file.
    RunResult result = run_in_memory({"one.asm", "two.asm"},
                                     {{"one.asm", " ldaa later\n ldaa early\n"},
                                      {"two.asm", " ldab later\n ldab early\nlater equ 5\n"},
                                      {"unused", ""}});
    // Two undefined-symbol errors, one per file, and the run exits with status 2.
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_NE(result.output.find("\none.asm,2: symbol Undefined on pass 2\n"), std::string::npos);
    EXPECT_NE(result.output.find("\ntwo.asm,2: symbol Undefined on pass 2\n"), std::string::npos);
    RunResult good = run_in_memory({"one.asm", "two.asm"},
                                   {{"one.asm", "early equ 4\n ldaa early\n"},
                                    {"two.asm", " ldab early\n ldab later\nlater equ 5\n"}});
    EXPECT_EQ(good.exit_status, 0) << good.output;
    // early is known before use in both files, so it is direct (96 04, d6 04). Only the forward
    // ldab later is extended, f6 00 05.
    EXPECT_EQ(test::decode_object(good.object).bytes, test::hex_bytes("96 04 d6 04 f6 00 05"));
}

TEST(Symbols, DefinitionErrors) {
    struct Case {
        const char* source;
        const char* output;
    };
    const Case cases[] = {
        {"a nop\na nop\n", "2: Symbol Redefined\n"},
        {"1abc nop\n", "1: Illegal Symbol Name\n"},
        {"$x equ 1\n", "1: Illegal Symbol Name\n"},
        {"a: bogus\n", "1: Unrecognized Mnemonic\n"},
        {" ldaa nowhere\n ldaa nowhere\n",
         "1: symbol Undefined on pass 2\n2: symbol Undefined on pass 2\n"},
        {"x zmb later+1\nlater nop\n", "2: Phasing Error\n"},
    };
    for (const Case& c : cases) {
        RunResult result = test::assemble(c.source);
        std::string messages;
        // output_lines has already dropped the banner, the summary and blank lines, so only the
        // messages are compared.
        for (const std::string& line : test::output_lines(result.output))
            messages += line + "\n";
        EXPECT_EQ(messages, c.output) << c.source;
        EXPECT_NE(result.exit_status, 0) << c.source;
    }
}

TEST(Symbols, LabelsAreCaseSensitiveAndPrintedInByteOrder) {
    RunResult result = test::assemble("loop nop\nLoop nop\n_x nop\nZ nop\n.a nop\nloop: nop\n"
                                      "loop:: nop\nabcdefghijklmnopqrst nop\n",
                                      {"-s"});
    EXPECT_EQ(result.exit_status, 1); // "loop:" redefines loop
    RunResult good = test::assemble("loop nop\nLoop nop\n_x nop\nZ nop\n.a nop\nloop:: nop\n"
                                    "abcdefghijklmnopqrst nop\n",
                                    {"-s"});
    EXPECT_EQ(good.exit_status, 0);
    // The -s table follows a form feed and is sorted by byte value: '.' < 'L' < 'Z' < '_' < 'a' <
    // 'l'. Names are padded to 17 columns, and the 20-character name gets one space. Each nop is
    // one byte, so the addresses follow source order from 0000 to 0006.
    EXPECT_NE(good.output.find("\f.a               0004\n"
                               "Loop             0001\n"
                               "Z                0003\n"
                               "_x               0002\n"
                               "abcdefghijklmnopqrst 0006\n"
                               "loop             0000\n"
                               "loop:            0005\n"),
              std::string::npos)
        << good.output;
}

TEST(Symbols, CrossReferenceWrapsAfterTenThenEleven) {
    std::string source = "sym nop\n";
    for (int i = 0; i < 24; ++i)
        source += " ldaa sym\n";
    RunResult result = test::assemble(source, {"-cre"});
    std::string expected = "\fsym              0000 *";
    for (int line = 1; line <= 25; ++line) {
        if (line == 11 || line == 22)
            expected += "\n" + std::string(22, ' ');
        char entry[8];
        // "%04d " writes 5 characters plus the terminator, which fits the 8-byte buffer for these
        // line numbers.
        std::snprintf(entry, sizeof entry, "%04d ", line);
        expected += entry;
    }
    expected += "\n";
    EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
}

TEST(Symbols, SortedLabelsStayFast) {
    // A degenerate tree would make this quadratic; it must stay well under a second.
    std::string source;
    for (int i = 0; i < 20000; ++i) {
        char line[32];
        // Zero-padded numbers make the labels arrive already in ascending order, which is the
        // input that would unbalance a plain search tree.
        std::snprintf(line, sizeof line, "l%06d nop\n", i);
        source += line;
    }
    source += " ldaa l019999\n";
    RunResult result = test::assemble(source, {"-s"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_NE(result.output.find("l000000          0000\nl000001          0001\n"),
              std::string::npos);
}

} // namespace
} // namespace okra
