/*
 * Checks ParamBlock's conversion between stored bytes and editing form. unpack fills the byte
 * variables and the caret text buffers from the raw bytes, and pack writes them back.
 * apply_trailing_backslash fixes the three directory slots in place. The tests follow the order
 * unpack, edit, pack, and an unedited round trip must reproduce the bytes exactly, even for
 * garbage input.
 */
#include "param_block.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace vintrel {
namespace {

void put_text(ParamBlock& b, std::size_t offset, const std::string& s) {
    // Copies the terminating NUL as well as the text.
    std::memcpy(b.bytes.data() + offset, s.c_str(), s.size() + 1);
}

std::string text_at(const ParamBlock& b, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(b.bytes.data() + offset));
}

// Item 70 is held one lower while editing: a stored 2 reads as 1, and packing adds the one back.
TEST(ParamBlock, UnpackMovesItemsIntoEditingForm) {
    ParamBlock b;
    b.set_word(70, 2);
    b.bytes[48] = 1;
    b.bytes[66] = 0x80; // widened as a signed byte
    b.bytes[67] = '#';
    b.bytes[68] = '&';
    b.bytes[69] = 0x0D;
    put_text(b, 730, "CONNECT\r");
    put_text(b, 746, "\x1E\x7F");
    const BlockBytes before = b.bytes;
    unpack(b);
    EXPECT_EQ(b.word(70), 1);
    EXPECT_EQ(*b.byte_var(48), 1);
    EXPECT_EQ(*b.byte_var(66), -128);
    EXPECT_EQ(*b.byte_var(67), '#');
    EXPECT_EQ(*b.byte_var(69), 0x0D);
    // Control bytes turn into caret text, so the stored CR reads as ^M.
    EXPECT_EQ(std::string(b.caret[0].data()), "CONNECT^M");
    EXPECT_EQ(std::string(b.caret[1].data()), "\xAF^^\xAE\xAF"
                                              "DEL\xAE");
    // the single bytes and the stored messages are left alone until packing
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        if (i != 70) {
            EXPECT_EQ(b.bytes[i], before[i]) << i;
        }
    }
    pack(b);
    EXPECT_EQ(b.bytes, before);
}

TEST(ParamBlock, PackStoresLowBytesAndCaretText) {
    ParamBlock b;
    unpack(b);
    *b.byte_var(67) = 0x123;
    // Lower-case ^m also packs to CR. The caret buffers map to 16-byte stored slots from 730
    // upward, so caret[9] lands at 730 + 9 × 16 = 874.
    std::strcpy(b.caret[9].data(), "BUSY^m");
    b.set_word(70, 0); // "1 BYTE CHECKSUM" chosen
    pack(b);
    EXPECT_EQ(b.bytes[67], 0x23);
    EXPECT_EQ(text_at(b, 874), "BUSY\r");
    EXPECT_EQ(b.word(70), 1);
}

TEST(ParamBlock, OutOfRangeBlockCheckRoundTrips) {
    for (std::int16_t stored : {0, 4, -1, 32767, -32768}) {
        ParamBlock b;
        b.set_word(70, stored);
        unpack(b);
        pack(b);
        EXPECT_EQ(b.word(70), stored);
    }
}

// Each directory slot is 65 bytes. A backslash is added unless the text is empty or already ends
// in one. 63 characters plus the backslash and NUL fill the slot exactly, while 64 characters
// leave no room and stay as they are.
TEST(ParamBlock, TrailingBackslashRule) {
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        {"C:\\DL", "C:\\DL\\"},
        {"C:\\DL\\", "C:\\DL\\"},
        {"", ""},
        {std::string(63, 'a'), std::string(63, 'a') + "\\"},
        {std::string(64, 'a'), std::string(64, 'a')},
    };
    for (const auto& c : cases) {
        for (std::size_t offset : {258u, 1046u, 1111u}) {
            ParamBlock b;
            b.bytes.fill(0x55);
            put_text(b, offset, c.before);
            apply_trailing_backslash(b);
            EXPECT_EQ(text_at(b, offset), c.after) << offset << " " << c.before;
            EXPECT_EQ(b.bytes[offset + 65], 0x55); // the next item is never touched
        }
    }
}

// With no NUL in a slot, the text has no end, and the whole block must stay byte for byte the
// same.
TEST(ParamBlock, UnterminatedDirectoryStaysInItsSlot) {
    ParamBlock b;
    b.bytes.fill('x');
    const BlockBytes before = b.bytes;
    apply_trailing_backslash(b);
    EXPECT_EQ(b.bytes, before);
}

// Whatever the fill, every caret buffer holds a NUL within its size after unpack, and the header
// byte is kept through pack.
TEST(ParamBlock, GarbageEverywhereSurvivesUnpackAndPack) {
    for (int fill : {0x00, 0x1E, 0x7F, 0xAF, 0xFF, 0x5E}) {
        ParamBlock b;
        b.bytes.fill(static_cast<std::uint8_t>(fill));
        unpack(b);
        for (const auto& c : b.caret) {
            EXPECT_NE(std::memchr(c.data(), 0, c.size()), nullptr);
        }
        apply_trailing_backslash(b);
        pack(b);
        EXPECT_EQ(b.bytes[0], fill);
    }
}

} // namespace
} // namespace vintrel
