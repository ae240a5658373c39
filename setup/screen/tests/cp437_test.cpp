#include "screen/cp437.h"

#include <gtest/gtest.h>
#include <set>

using namespace vintrel::screen;

TEST(Cp437, SpotChecksAcrossTheTable) {
    struct Case {
        std::uint8_t byte;
        char32_t unicode;
    };
    const Case cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x11, U'\u25C4'}, {0x18, U'\u2191'},
        {0x19, U'\u2193'}, {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'},
        {0x80, U'\u00C7'}, {0x9B, U'\u00A2'}, {0xA8, U'\u00BF'}, {0xB0, U'\u2591'},
        {0xB3, U'\u2502'}, {0xB6, U'\u2562'}, {0xBA, U'\u2551'}, {0xBB, U'\u2557'},
        {0xBC, U'\u255D'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xC4, U'\u2500'},
        {0xC7, U'\u255F'}, {0xC8, U'\u255A'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'},
        {0xD9, U'\u2518'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xE0, U'\u03B1'},
        {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xF8, U'\u00B0'}, {0xFE, U'\u25A0'},
        {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp437_to_unicode(c.byte), c.unicode) << std::hex << int(c.byte);
    EXPECT_EQ(cp437_utf8(0xC9), "╔");
    EXPECT_EQ(cp437_utf8(0x11), "◄");
    EXPECT_EQ(cp437_utf8(0x82), "é");
}

TEST(Cp437, UpperHalfIsOneToOneAndMapsBack) {
    std::set<char32_t> seen;
    for (int b = 0x80; b < 0x100; ++b) {
        const char32_t u = cp437_to_unicode(static_cast<std::uint8_t>(b));
        // insert's second member is false when an earlier byte already produced the same code
        // point.
        EXPECT_TRUE(seen.insert(u).second) << "duplicate at " << std::hex << b;
        EXPECT_EQ(unicode_to_cp437(u), b);
    }
    EXPECT_EQ(unicode_to_cp437(U'x'), 'x');
    EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt); // euro sign: not in the code page
}

TEST(Cp437, WithoutUnicodeLinesStayLinesAndEverythingIsPrintable) {
    // Every frame and separator character the setup screens draw is a line, never a letter.
    struct Case {
        std::uint8_t byte;
        char acs;
    };
    // Single and double lines share letters, for example 0xC9 and 0xDA both give 'l', so in
    // line-drawing mode a double frame is drawn with single lines.
    const Case lines[] = {{0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xCD, 'q'},
                          {0xBA, 'x'}, {0xC4, 'q'}, {0xB3, 'x'}, {0xC7, 't'}, {0xB6, 'u'},
                          {0xDA, 'l'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xD9, 'j'}, {0xC5, 'n'},
                          {0x11, ','}, {0x18, '-'}, {0x19, '.'}};
    for (const auto& c : lines)
        EXPECT_EQ(cp437_acs(c.byte), c.acs) << std::hex << int(c.byte);
    // Zero means the byte has no line-drawing form and is drawn as text.
    EXPECT_EQ(cp437_acs('A'), 0);
    EXPECT_EQ(cp437_acs(0x82), 0);
    // All 256 bytes, control range included, must give a byte from 20h to 7Eh.
    for (int b = 0; b < 0x100; ++b) {
        const char a = cp437_ascii(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << std::hex << b;
    }
    EXPECT_EQ(cp437_ascii(0xCD), '=');
    EXPECT_EQ(cp437_ascii(0xBA), '|');
    EXPECT_EQ(cp437_ascii(0xC9), '+');
    EXPECT_EQ(cp437_ascii(0x82), 'e');
    EXPECT_EQ(cp437_ascii('Q'), 'Q');
}
