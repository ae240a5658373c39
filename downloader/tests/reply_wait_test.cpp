#include "link_protocol.h"
#include "receive_ring.h"
#include "reply_wait.h"
#include "stage_harness.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace morvelin::testing {
namespace {

TEST(TimeOutCount, CountsEachTurnOfBitFourToZero) {
    TimeOutCount count;
    count.See(0); // begins armed in a zero phase: counts at once
    EXPECT_EQ(count.count(), 1);
    for (int h = 1; h <= 31; ++h) {
        count.See(h);
    }
    EXPECT_EQ(count.count(), 1);
    count.See(32);
    count.See(33);
    EXPECT_EQ(count.count(), 2);
    count.See(50);
    count.See(99);
    EXPECT_EQ(count.count(), 3);
    count.See(0); // 96-99 and 0-15 are one zero phase
    EXPECT_EQ(count.count(), 3);
}

TEST(TimeOutCount, ExpiresAtTheEighteenthPhaseChange) {
    // Readings every 50 ms: counts at .00 (the start), then .35, .65 and 1.00 in each second.
    TimeOutCount count;
    for (long t = 0; t < 565; t += 5) {
        count.See(static_cast<int>(t % 100));
        ASSERT_FALSE(count.expired()) << "at " << t;
    }
    EXPECT_EQ(count.count(), 17);
    count.See(65);
    EXPECT_TRUE(count.expired());
}

struct Start {
    long at;         // hundredths of the time of day when the wait begins
    long expires_at; // when the 18th count falls
};

class SilentBoard : public ::testing::TestWithParam<Start> {};

TEST_P(SilentBoard, TimesOutAtTheEighteenthCount) {
    StageHarness h(GetParam().at);
    h.Open();
    EXPECT_EQ(ReplyWait(h.link, TimeOut::kOn, EscTest::kOn), Reply::kTimeOut);
    EXPECT_EQ(h.clock.now(), GetParam().expires_at);
}

INSTANTIATE_TEST_SUITE_P(WhereInTheSecond, SilentBoard,
                         ::testing::Values(Start{0, 564}, Start{16, 596}, Start{50, 632},
                                           Start{97, 664}, Start{31, 596}, Start{32, 596}));

struct Late {
    long arrives_at;
    Reply result;
};

class LateReply : public ::testing::TestWithParam<Late> {};

TEST_P(LateReply, AReplyInThePassOfTheLastCountIsATimeOut) {
    StageHarness h(0);
    h.Open();
    h.script.on_wake = {{0x42}, GetParam().arrives_at};
    h.port.SendByte(kWakeUp);
    EXPECT_EQ(ReplyWait(h.link, TimeOut::kOn, EscTest::kOff), GetParam().result);
}

// Beginning at 0.00 the 18th count falls at 5.64 s.
INSTANTIATE_TEST_SUITE_P(AroundTheLastCount, LateReply,
                         ::testing::Values(Late{563, Reply::kReceived}, Late{564, Reply::kTimeOut},
                                           Late{565, Reply::kTimeOut}, Late{1, Reply::kReceived}));

TEST(ReplyWait, ReturnsTheByteThatArrived) {
    StageHarness h;
    h.Open();
    h.script.on_wake = {{0x42}};
    h.port.SendByte(kWakeUp);
    EXPECT_EQ(ReplyWait(h.link, TimeOut::kOn, EscTest::kOn), Reply::kReceived);
    EXPECT_EQ(h.port.last_received_byte(), 0x42);
    EXPECT_EQ(h.clock.now(), 0);
}

TEST(ReplyWait, EscEndsTheWaitEvenWithAReplyWaiting) {
    StageHarness h;
    h.Open();
    h.script.on_wake = {{0x42}};
    h.port.SendByte(kWakeUp);
    h.keys = {'a', kEscKey};
    // One key per pass: 'a' is thrown away in the pass that also takes the reply.
    EXPECT_EQ(ReplyWait(h.link, TimeOut::kOn, EscTest::kOn), Reply::kReceived);
    EXPECT_EQ(h.keys.size(), 1U);
    EXPECT_EQ(ReplyWait(h.link, TimeOut::kOn, EscTest::kOn), Reply::kEsc);
}

TEST(ReplyWait, OtherKeysAreTakenAndIgnored) {
    StageHarness h;
    h.Open();
    h.keys = {'x', 'y', ' ', 'q'};
    EXPECT_EQ(ReplyWait(h.link, TimeOut::kOn, EscTest::kOn), Reply::kTimeOut);
    EXPECT_TRUE(h.keys.empty());
}

TEST(ReplyWait, WithoutTheEscTestKeysStayUnread) {
    StageHarness h;
    h.Open();
    h.keys = {kEscKey};
    EXPECT_EQ(ReplyWait(h.link, TimeOut::kOn, EscTest::kOff), Reply::kTimeOut);
    EXPECT_EQ(h.keys.size(), 1U);
}

TEST(ReplyWait, WithoutTimeOutOnlyAByteOrEscEndsIt) {
    StageHarness h(0);
    h.Open();
    h.clock.ScheduleAt(2000, [&] { h.keys.push_back(kEscKey); });
    EXPECT_EQ(ReplyWait(h.link, TimeOut::kOff, EscTest::kOn), Reply::kEsc);
    EXPECT_EQ(h.clock.now(), 2000); // well past any time-out
}

TEST(RingWait, WakesWhenAByteArrives) {
    // Waiting sleeps on the ring; a byte must end the sleep, not its limit.
    ReceiveRing ring;
    const auto begin = std::chrono::steady_clock::now();
    std::thread receiver([&ring] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ring.Put(7);
    });
    ring.WaitForData(std::chrono::seconds(20));
    const auto waited = std::chrono::steady_clock::now() - begin;
    receiver.join();
    std::uint8_t byte = 0;
    EXPECT_TRUE(ring.Take(byte));
    EXPECT_EQ(byte, 7);
    EXPECT_LT(waited, std::chrono::seconds(10));
}

} // namespace
} // namespace morvelin::testing
