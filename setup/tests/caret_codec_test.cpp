/*
 * Checks the two conversions between a 16-byte stored slot and its 16-character caret text, where
 * control bytes are typed as caret pairs such as ^M and some bytes take a form bracketed by 0xAF
 * and 0xAE. caret_of and stored_of wrap each call so that a case can list bytes and text directly.
 * The remaining tests cover buffers with no terminating zero, the bytes a conversion may touch,
 * and a round trip over every nonzero byte.
 */
#include "caret_codec.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vintrel {
namespace {

std::string caret_of(const std::vector<std::uint8_t>& stored_bytes) {
    // Zero-initialised, so the byte after the given ones ends the stored text.
    std::array<std::uint8_t, 16> slot{};
    std::copy(stored_bytes.begin(), stored_bytes.end(), slot.begin());
    std::array<char, 16> caret;
    // Filled with '#' so that a converter that failed to write a terminating zero would show up as
    // stray characters in the result.
    caret.fill('#');
    stored_to_caret(slot, caret);
    return std::string(caret.data());
}

std::vector<std::uint8_t> stored_of(const std::string& caret_text) {
    std::array<char, 16> caret{};
    std::copy(caret_text.begin(), caret_text.end(), caret.begin());
    std::array<std::uint8_t, 16> slot;
    // 0xEE marks untouched bytes, and collection stops at the first zero the converter wrote.
    slot.fill(0xEE);
    caret_to_stored(caret, slot);
    std::vector<std::uint8_t> out;
    for (std::uint8_t b : slot) {
        if (b == 0) {
            break;
        }
        out.push_back(b);
    }
    return out;
}

struct UnpackCase {
    std::vector<std::uint8_t> stored;
    std::string caret;
};

TEST(StoredToCaret, ByteCases) {
    // Results hold 15 characters at most, leaving room for a zero. Fourteen digits plus 0x0D would
    // need 16, so the ^M is dropped; eight 0x0D bytes give seven ^M (14 characters); three
    // five-character DEL forms fill all 15.
    const UnpackCase cases[] = {
        {{'C', 'O', 'N', 'N', 'E', 'C', 'T', 0x0D}, "CONNECT^M"},
        {{0x1E, 0x7F},
         "\xAF^^\xAE\xAF"
         "DEL\xAE"},
        {{0x1B, 0x01, 0x1F}, "^[^A^_"},
        {{'^', 'A'}, "^A"}, // a literal caret stays a caret
        {{}, ""},
        {{0x80, 0xFF, ' '}, "\x80\xFF "},
        // 15 characters at most: the control byte whose form would pass them is dropped
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', 0x0D},
         "12345678901234"},
        {{0x7F, 0x7F, 0x7F, 0x7F},
         "\xAF"
         "DEL\xAE\xAF"
         "DEL\xAE\xAF"
         "DEL\xAE"},
        {{0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D}, "^M^M^M^M^M^M^M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caret_of(c.stored), c.caret) << c.caret;
    }
}

TEST(StoredToCaret, UnterminatedSlotStopsAtItsEnd) {
    std::array<std::uint8_t, 16> slot;
    slot.fill('A');
    std::array<char, 16> caret;
    caret.fill('#');
    stored_to_caret(slot, caret);
    // With no zero in the slot, conversion stops at the slot's end and still ends the text after
    // 15 characters.
    EXPECT_EQ(std::string(caret.data()), std::string(15, 'A'));
}

struct PackCase {
    std::string caret;
    std::vector<std::uint8_t> stored;
};

TEST(CaretToStored, ByteCases) {
    // Packing accepts a lowercase letter after the caret and keeps ^^ as two literal carets. It
    // stops at the zero even when a form is cut short, as with a trailing caret or an unfinished
    // 0xAF form.
    const PackCase cases[] = {
        {"CONNECT^M", {'C', 'O', 'N', 'N', 'E', 'C', 'T', 0x0D}},
        {"CONNECT^m", {'C', 'O', 'N', 'N', 'E', 'C', 'T', 0x0D}},
        {"^[", {0x1B}},
        {"^^", {'^', '^'}},
        {"a^^b", {'a', '^', '^', 'b'}},
        {"\xAF^^\xAE\xAF"
         "DEL\xAE",
         {0x1E, 0x7F}},
        {"^ ", {0xE0}},
        {"^!", {0xE1}},
        // tails cut short never read past the zero
        {"AB^", {'A', 'B', '^'}},
        {"x\xAF", {'x', 0x1E}},
        {"x\xAF"
         "D",
         {'x', 0x7F}},
        {"x\xAF"
         "DE",
         {'x', 0x7F}},
        {"\xAF^", {0x1E}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stored_of(c.caret), c.stored) << c.caret;
    }
}

TEST(CaretToStored, WritesOnlyTheTextAndOneZero) {
    std::array<char, 16> caret{'^', 'M'};
    std::array<std::uint8_t, 16> slot;
    slot.fill(0xEE);
    caret_to_stored(caret, slot);
    EXPECT_EQ(slot[0], 0x0D);
    EXPECT_EQ(slot[1], 0);
    for (std::size_t i = 2; i < slot.size(); ++i) {
        EXPECT_EQ(slot[i], 0xEE) << i;
    }
}

TEST(CaretToStored, UnterminatedBufferStaysInside) {
    std::array<char, 16> caret;
    caret.fill('^'); // no zero anywhere
    std::array<std::uint8_t, 16> slot{};
    caret_to_stored(caret, slot);
    // All sixteen input bytes are carets, yet the last slot byte is the zero, so packing stays
    // inside both buffers.
    EXPECT_EQ(slot[15], 0);
    EXPECT_EQ(slot[0], '^');
}

TEST(CaretRoundTrip, EveryStoredByteComesBack) {
    for (int b = 1; b < 256; ++b) {
        const std::vector<std::uint8_t> stored = {static_cast<std::uint8_t>(b), 'x'};
        // These two bytes begin encoded forms, so their text followed by 'x' reads back as
        // something else.
        if (b == '^' || b == 0xAF) {
            continue; // "^x" and "\xAFx" read as encoded forms, by design
        }
        EXPECT_EQ(stored_of(caret_of(stored)), stored) << b;
    }
}

} // namespace
} // namespace vintrel
