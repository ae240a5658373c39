/*
 * Tests ReceiveRing, a byte queue filled by Put and emptied by Take in arrival order. The tests
 * pin its capacity at 4097 unread bytes. Writing one byte more leaves only the newest byte, Take
 * on an empty ring returns false and leaves its argument alone, and Reset discards what is held. A
 * receiver thread putting bytes while the test thread takes them, sleeping in WaitForData when
 * empty, sees every byte in order over several wraps.
 */
#include "receive_ring.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace morvelin {
namespace {

// Neighbouring indices give different bytes: 0 gives 5, 1 gives 18.
std::uint8_t Nth(int n) {
    return static_cast<std::uint8_t>(n * 13 + 5);
}

std::vector<std::uint8_t> TakeAll(ReceiveRing& ring) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t byte = 0;
    while (ring.Take(byte)) {
        bytes.push_back(byte);
    }
    return bytes;
}

// 4097 bytes put with no take come back whole and in order.
TEST(ReceiveRing, HoldsFourThousandNinetySevenUnreadBytes) {
    ReceiveRing ring;
    for (int n = 0; n < 4097; ++n) {
        ring.Put(Nth(n));
    }
    const std::vector<std::uint8_t> bytes = TakeAll(ring);
    ASSERT_EQ(bytes.size(), 4097U);
    for (int n = 0; n < 4097; ++n) {
        ASSERT_EQ(bytes[static_cast<std::size_t>(n)], Nth(n)) << "byte " << n;
    }
}

TEST(ReceiveRing, WrapsAfterTheLastSlot) {
    ReceiveRing ring;
    // Three rounds of 3000 carry the indices past the last slot, so later rounds read across the
    // wrap.
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 3000; ++n) {
            ring.Put(Nth(n + round));
        }
        const std::vector<std::uint8_t> bytes = TakeAll(ring);
        ASSERT_EQ(bytes.size(), 3000U) << "round " << round;
        for (int n = 0; n < 3000; ++n) {
            ASSERT_EQ(bytes[static_cast<std::size_t>(n)], Nth(n + round));
        }
    }
}

TEST(ReceiveRing, OverflowByOneLeavesOnlyTheNewestByte) {
    // The 4097th byte lands in the last slot, the 4098th in slot 0 again.
    ReceiveRing ring;
    for (int n = 0; n < 4098; ++n) {
        ring.Put(Nth(n));
    }
    EXPECT_EQ(TakeAll(ring), std::vector<std::uint8_t>{Nth(4097)});
}

TEST(ReceiveRing, EmptyTakeLeavesTheByteAlone) {
    ReceiveRing ring;
    std::uint8_t byte = 0x5A;
    EXPECT_FALSE(ring.Take(byte));
    EXPECT_EQ(byte, 0x5A);
    ring.Put(1);
    EXPECT_TRUE(ring.Take(byte));
    EXPECT_FALSE(ring.Take(byte));
    EXPECT_EQ(byte, 1);
}

TEST(ReceiveRing, ResetEmptiesIt) {
    ReceiveRing ring;
    ring.Put(1);
    ring.Put(2);
    ring.Reset();
    EXPECT_TRUE(TakeAll(ring).empty());
    ring.Put(3);
    EXPECT_EQ(TakeAll(ring), std::vector<std::uint8_t>{3});
}

TEST(ReceiveRing, ReceiverThreadAndPollingFlowAgree) {
    ReceiveRing ring;
    constexpr int kBytes = 20000; // several wraps; the reader keeps up as the main flow does
    std::atomic<int> taken{0};
    std::thread receiver([&] {
        for (int n = 0; n < kBytes; ++n) {
            // The gap check keeps about 1000 bytes at most unread, well below 4097, so no byte is
            // overwritten; 20000 bytes is almost five wraps.
            while (n - taken.load() > 1000) {
                std::this_thread::yield();
            }
            ring.Put(Nth(n));
        }
    });
    for (int n = 0; n < kBytes; ++n) {
        std::uint8_t byte = 0;
        while (!ring.Take(byte)) {
            // An empty ring sleeps at most 2 ms before the next Take.
            ring.WaitForData(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(byte, Nth(n)) << "byte " << n;
        taken.store(n + 1);
    }
    receiver.join();
}

} // namespace
} // namespace morvelin
