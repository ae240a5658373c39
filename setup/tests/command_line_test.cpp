/*
 * Tests how the command line selects standalone or terminal mode and how the block address text
 * becomes a 32-bit value. It also tests how that value names a POSIX shared memory object that
 * CallerBlock opens, reads and writes.
 */
#include "caller_block.h"
#include "command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vintrel {
namespace {

TEST(CommandLine, ModesAndInvalidCalls) {
    auto none = parse_command_line({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->by_terminal);

    // Terminal mode takes exactly three arguments: the parameter file, the literal second word in
    // uppercase, and the decimal address, here 305397776, which is 0x12340010.
    auto term = parse_command_line({"C:\\LT\\LUMERA.PRM", "LUMERA", "305397776"});
    ASSERT_TRUE(term);
    EXPECT_TRUE(term->by_terminal);
    EXPECT_EQ(term->file, "C:\\LT\\LUMERA.PRM");
    EXPECT_EQ(term->address, 0x12340010u);

    EXPECT_FALSE(parse_command_line({"a"}));
    EXPECT_FALSE(parse_command_line({"a", "LUMERA"}));
    EXPECT_FALSE(parse_command_line({"a", "lumera", "1"}));
    EXPECT_FALSE(parse_command_line({"a", "LUMERA", "1", "x"}));
}

TEST(CommandLine, BlockAddressIsReadLikeADecimalInteger) {
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // Values wrap modulo 2^32 like an unsigned conversion, so -1 gives 0xFFFFFFFF and 4294967297
    // gives 1. Parsing stops at the first non-digit.
    const Case cases[] = {
        {"305397776", 0x12340010u},
        {" \t42", 42},
        {"+7", 7},
        {"-1", 0xFFFFFFFFu},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"4294967296", 0},
        {"4294967297", 1},
        {"18446744073709551621", 5}, // 2^64 + 5
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_block_address(c.text), c.value) << c.text;
    }
}

TEST(CallerBlock, NameShowsSegmentAndOffset) {
    EXPECT_EQ(caller_block_name(0x12340010u), "/vintrel-12340010");
    EXPECT_EQ(caller_block_name(0), "/vintrel-00000000");
}

TEST(CallerBlock, MustExistAndHoldABlock) {
    // The low bits of the process id keep concurrent test runs on distinct names, and the unlink
    // clears any leftover object.
    const std::uint32_t address = 0xC0DE0000u + static_cast<std::uint32_t>(::getpid() & 0xFFFF);
    const std::string name = caller_block_name(address);
    ::shm_unlink(name.c_str());
    EXPECT_FALSE(CallerBlock::open(address));

    const int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    // A 1189-byte object is refused, while 1190 bytes, one full block, is accepted.
    ASSERT_EQ(::ftruncate(fd, 1189), 0);
    EXPECT_FALSE(CallerBlock::open(address));
    ASSERT_EQ(::ftruncate(fd, 1190), 0);
    {
        auto block = CallerBlock::open(address);
        ASSERT_TRUE(block);
        BlockBytes bytes{};
        block->read(bytes);
        EXPECT_EQ(bytes[1189], 0);
        bytes.fill(0x5A);
        block->write(bytes);
    }
    std::uint8_t last = 0;
    ASSERT_EQ(::pread(fd, &last, 1, 1189), 1);
    EXPECT_EQ(last, 0x5A);
    ::close(fd);
    ::shm_unlink(name.c_str());
}

} // namespace
} // namespace vintrel
