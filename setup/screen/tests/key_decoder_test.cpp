/*
 * Tests KeyDecoder through decode_keys on whole byte strings and by feeding bytes one at a time,
 * where input_paused() stands for the Esc wait running out. The cases cover complete sequences
 * resolving at once, a lone Esc or a cut sequence being settled by a pause, unknown or endless
 * input being dropped without blocking later keys, and sequences added from the terminal
 * description being decoded.
 */
#include "screen/key_decoder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace vintrel::screen;

namespace {
using Keys = std::vector<KeyCode>;
}

TEST(KeyDecoder, TerminalSequencesBecomeBiosCodes) {
    struct Case {
        std::string bytes;
        Keys keys;
    };
    // Cases ending in "\x1b" or "\x1b[" still give a key, so decode_keys settles pending input at
    // the end as a pause would; "\x1b[1;2A" gives the same code as "\x1b[A", while "\x1b[1;3A"
    // gives another.
    const Case cases[] = {
        {"a", {0x1E61}},
        {"Z", {0x2C5A}},
        {" ", {0x3920}},
        {"7", {0x0837}},
        {"+", {0x0D2B}},
        {"\r", {0x1C0D}},
        {"\n", {0x1C0A}},
        {"\t", {0x0F09}},
        {"\x7f", {0x0E08}},
        {"\x08", {0x0E08}},
        {"\x01", {0x1E01}},
        {"\x1b", {0x011B}},
        {"\x1bz", {0x2C00}},
        {"\x1bZ", {0x2C00}},
        {"\x1b"
         "1",
         {0x7800}},
        {"\x1b[A", {0x48E0}},
        {"\x1bOA", {0x48E0}},
        {"\x1b[B\x1b[C\x1b[D", {0x50E0, 0x4DE0, 0x4BE0}},
        {"\x1b[H\x1b[F\x1bOH\x1bOF", {0x47E0, 0x4FE0, 0x47E0, 0x4FE0}},
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {0x47E0, 0x4FE0, 0x47E0, 0x4FE0}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x52E0, 0x53E0, 0x49E0, 0x51E0}},
        {"\x1b[1;5F", {0x75E0}},
        {"\x1b[4;5~", {0x75E0}},
        {"\x1b[8^", {0x75E0}},
        {"\x1b[1;3A", {0x9800}},
        {"\x1b[1;2A", {0x48E0}},
        {"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~", {0x3B00, 0x3E00, 0x3F00, 0x4400, 0x8600}},
        {"\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
        {"\x1b[1;2P", {0x5400}},
        {"\x1b[Z", {0x0F00}},
        {"\x1bOM", {0xE00D}},
        {"\x1bOk\x1bOm\x1bOj\x1bOo", {0x4E2B, 0x4A2D, 0x372A, 0xE02F}},
        {"\x1bOw\x1bOp", {0x4737, 0x5230}},
        {"\xc3\xa9", {0x0082}},             // é typed as UTF-8
        {"\xe2\x96\x91", {0x00B0}},         // a shade block
        {"\xe2\x82\xac", {}},               // the euro sign has no code page 437 byte
        {"\x1b[?1;2c\x1b[200~x", {0x2D78}}, // unknown sequences vanish whole
        {"\xff\x80q", {0x1071}},            // stray bytes are dropped
        {"\x1b\x1b", {0x011B, 0x011B}},
        {"\x1b\x7f", {0x0E00}},
        {"\x1b[", {0x1A00}}, // ESC [ then a pause: Alt-[
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode_keys(c.bytes), c.keys) << "bytes: " << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceButNotForALoneEsc) {
    KeyDecoder d;
    // With its final byte missing the sequence is held: no key yet, but pending.
    for (char c : std::string("\x1b[1;5"))
        d.feed(static_cast<std::uint8_t>(c));
    EXPECT_FALSE(d.has_key());
    EXPECT_TRUE(d.pending());
    d.feed('F');
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.take_key(), 0x75E0);
    EXPECT_FALSE(d.pending());

    d.feed(0x1B);
    EXPECT_TRUE(d.pending());
    EXPECT_FALSE(d.has_key());
    d.input_paused(); // nothing followed within the escape wait
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.take_key(), 0x011B);
    EXPECT_FALSE(d.pending());
    EXPECT_LE(KeyDecoder::escape_wait.count(), 50);
}

TEST(KeyDecoder, SequencesCutByAPauseAreDroppedAndDecodingGoesOn) {
    KeyDecoder d;
    for (char c : std::string("\x1b[1;"))
        d.feed(static_cast<std::uint8_t>(c));
    // The pause drops "\x1b[1;" without producing a key, and the 'y' after it decodes normally.
    d.input_paused();
    EXPECT_FALSE(d.has_key());
    d.feed('y');
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.take_key(), 0x1579);
    // An endless parameter string is not held forever, and its end is not taken for keys.
    d.feed(0x1B);
    d.feed('[');
    // After enough digits the decoder gives up on the sequence, so it is neither pending nor a
    // key, and the 'A' that would have ended it is dropped too; only 'q' comes out.
    for (int i = 0; i < 100; ++i)
        d.feed('1');
    EXPECT_FALSE(d.has_key());
    EXPECT_FALSE(d.pending());
    d.feed('A');
    d.feed('q');
    d.input_paused();
    Keys keys;
    while (d.has_key())
        keys.push_back(d.take_key());
    EXPECT_EQ(keys, Keys{0x1071});
}

TEST(KeyDecoder, TerminalDescriptionSequencesWin) {
    KeyDecoder d;
    // Registered sequences resolve as soon as their last byte arrives; no pause is needed before
    // the keys are available.
    d.add_sequence("\x1b[1~", bios::Home);
    d.add_sequence("\x1b[4~", bios::End);
    d.add_sequence("\x1bOE", 0x4C00);
    for (char c : std::string("\x1b[4~\x1bOE"))
        d.feed(static_cast<std::uint8_t>(c));
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.take_key(), bios::End);
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.take_key(), 0x4C00);
}

TEST(KeyDecoder, NoiseNeverPilesUp) {
    // Line noise and half sequences: whatever comes, the decoder holds only a short tail and
    // keeps turning plain letters into keys afterwards.
    std::mt19937 random(12345);
    const std::string alphabet = "\x1b[O;0123456789~ABCDHFPQRSZjkmMxyz$^@\x7f\r\t\xc3\xa9\xe2";
    KeyDecoder d;
    for (int i = 0; i < 200000; ++i) {
        // Indices past the alphabet, 40 out of every alphabet.size() + 40, feed a random byte
        // instead of a sequence byte.
        const auto pick = random() % (alphabet.size() + 40);
        d.feed(pick < alphabet.size() ? static_cast<std::uint8_t>(alphabet[pick])
                                      : static_cast<std::uint8_t>(random()));
        while (d.has_key())
            d.take_key();
        // A pause comes on average once every 97 bytes, cutting sequences at random places.
        if (random() % 97 == 0)
            d.input_paused();
    }
    // After a final pause nothing may be held, and a plain letter must still decode.
    d.input_paused();
    while (d.has_key())
        d.take_key();
    EXPECT_FALSE(d.pending());
    d.feed('q');
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.take_key(), 0x1071);
}
