/*
 * Tests SerialPort in two ways: through StageHarness, whose device is a ScriptedBoard on a fake
 * clock, and through TermiosDevice on a real pseudo-terminal pair. The harness cases cover
 * per-port receive rings, reopening, draining and restoring without a device or twice. The pty
 * cases check the termios settings applied and given back, and that bytes cross both ways
 * unchanged.
 */
#include "link_protocol.h"
#include "stage_harness.h"
#include "termios_device.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>
#include <vector>

namespace morvelin::testing {
namespace {

TEST(SerialPort, OpenPortTwiceLeavesRingsEmptyAndReceiving) {
    StageHarness h;
    h.Open(2);
    h.script.on_wake = {{1, 2, 3}};
    h.port.SendByte(kWakeUp);
    // Reopening empties the ring of the three chatter bytes; on_9600 is still empty, so the board
    // answers nothing.
    h.port.OpenPort(2, 9600, 'N', 8, 1);
    EXPECT_FALSE(h.port.PollByte(2));
    h.script.on_9600 = {9};
    // The board is at the programmer rate now, so this reopen gets the 9 on StartReceiving, which
    // shows receiving was set up again.
    h.port.OpenPort(2, 9600, 'N', 8, 1);
    ASSERT_TRUE(h.port.PollByte(2));
    EXPECT_EQ(h.port.last_received_byte(), 9);
    // Three settings: the 1200 open and both 9600 reopens.
    ASSERT_EQ(h.log.settings.size(), 3U);
    EXPECT_EQ(h.log.settings[0].baud, 1200);
    EXPECT_EQ(h.log.settings[2].baud, 9600);
}

TEST(SerialPort, BytesGoToTheSelectedPortsRing) {
    StageHarness h;
    h.Open(2);
    EXPECT_EQ(h.device_port, 2);
    h.script.on_wake = {{7}};
    h.port.SendByte(kWakeUp);
    // The chatter goes only into the ring of the port the device was made for.
    EXPECT_FALSE(h.port.PollByte(1));
    EXPECT_FALSE(h.port.PollByte(3));
    EXPECT_TRUE(h.port.PollByte(2));
    EXPECT_EQ(h.port.last_received_byte(), 7);
}

TEST(SerialPort, PollOnAnEmptyRingKeepsTheLastByte) {
    StageHarness h;
    h.Open(1);
    h.script.on_wake = {{0x33}};
    h.port.SendByte(kWakeUp);
    ASSERT_TRUE(h.port.PollByte(1));
    EXPECT_FALSE(h.port.PollByte(1));
    EXPECT_EQ(h.port.last_received_byte(), 0x33);
}

TEST(SerialPort, DrainInputDiscardsEverything) {
    StageHarness h;
    h.Open(1);
    h.script.on_wake = {{1, 2, 3, 4}};
    h.port.SendByte(kWakeUp);
    h.port.DrainInput(1);
    EXPECT_FALSE(h.port.PollByte(1));
}

TEST(SerialPort, RestoreWithoutAPortTouchesNoDevice) {
    StageHarness h;
    h.port.RestorePort();
    // The device factory is never called when no port was opened.
    EXPECT_EQ(h.devices_made, 0);
}

TEST(SerialPort, RestoreRunsOnce) {
    StageHarness h;
    h.Open(1);
    h.port.RestorePort();
    h.port.RestorePort();
    // The second call finds nothing left to restore.
    EXPECT_EQ(h.log.restores, 1);
}

TEST(DevicePath, ComesFromTheEnvironmentOrTheDefault) {
    // Both variables are cleared first and last, so the outcome depends on no outer environment
    // and leaks nothing to later tests.
    unsetenv("MORVELIN_COM1");
    unsetenv("MORVELIN_COM2");
    EXPECT_EQ(DevicePathForPort(1), "/dev/ttyS0");
    EXPECT_EQ(DevicePathForPort(2), "/dev/ttyS1");
    setenv("MORVELIN_COM2", "/dev/pts/42", 1);
    setenv("MORVELIN_COM1", "", 1); // empty counts as unset
    EXPECT_EQ(DevicePathForPort(2), "/dev/pts/42");
    EXPECT_EQ(DevicePathForPort(1), "/dev/ttyS0");
    unsetenv("MORVELIN_COM1");
    unsetenv("MORVELIN_COM2");
}

// The real device on a pseudo-terminal: the line as the board needs it, and the state it was
// found in given back.
class PtyDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[256] = {};
        // The slave's name is the path TermiosDevice opens; found_ keeps its settings from before
        // any device touches them.
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        path_ = name;
        ASSERT_EQ(tcgetattr(slave_, &found_), 0);
    }
    void TearDown() override {
        close(master_);
        close(slave_);
    }
    // Terminal attributes belong to the terminal, not to a descriptor, so the slave descriptor
    // sees what the device set through its own.
    termios Current() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }
    // Waits at most five seconds, so a missing byte fails the assertion instead of hanging the
    // test.
    bool ReadMaster(std::uint8_t& byte) const {
        pollfd in = {master_, POLLIN, 0};
        return poll(&in, 1, 5000) == 1 && read(master_, &byte, 1) == 1;
    }

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    termios found_{};
};

TEST_F(PtyDevice, ConfiguresARaw8N1LineAndRestoresWhatItFound) {
    {
        // The block ends the device before the comparison below.
        TermiosDevice device(path_);
        device.Configure({1200, 'N', 8, 1});
        termios line = Current();
        EXPECT_EQ(cfgetospeed(&line), B1200);
        EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0U);
        EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0U);
        EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL), 0U);

        // Lower-case parity is accepted; only the speed is checked here.
        device.Configure({9600, 'n', 8, 1});
        line = Current();
        EXPECT_EQ(cfgetospeed(&line), B9600);

        device.Restore();
    }
    const termios now = Current();
    EXPECT_EQ(now.c_cflag, found_.c_cflag);
    EXPECT_EQ(now.c_lflag, found_.c_lflag);
    EXPECT_EQ(now.c_iflag, found_.c_iflag);
    EXPECT_EQ(now.c_oflag, found_.c_oflag);
    EXPECT_EQ(cfgetospeed(&now), cfgetospeed(&found_));
}

TEST_F(PtyDevice, CarriesBytesBothWays) {
    SerialPort port([this](int) { return std::make_unique<TermiosDevice>(path_); });
    port.InstallReceiveHandler(1);
    port.OpenPort(1, 1200, 'N', 8, 1);
    for (std::uint8_t value : {0x00, 0x0D, 0x11, 0xFF}) { // raw: no CR or XON handling
        port.SendByte(value);
        std::uint8_t seen = 0;
        ASSERT_TRUE(ReadMaster(seen));
        EXPECT_EQ(seen, value);
        ASSERT_EQ(write(master_, &value, 1), 1);
        // Blocks up to five seconds for the receive path to fill ring 1.
        port.ring(1).WaitForData(std::chrono::seconds(5));
        ASSERT_TRUE(port.PollByte(1));
        EXPECT_EQ(port.last_received_byte(), value);
    }
    port.RestorePort();
    EXPECT_EQ(Current().c_lflag, found_.c_lflag);
}

// The device receives when asked: a burst that arrived while no one looked, longer than one
// read, still comes out whole and in order; after a restore, asking neither blocks nor reads.
TEST_F(PtyDevice, BytesThatArriveUnwatchedAreReceivedInOrder) {
    SerialPort port([this](int) { return std::make_unique<TermiosDevice>(path_); });
    port.InstallReceiveHandler(1);
    port.OpenPort(1, 9600, 'N', 8, 1);
    // i * 7 cut to a byte makes neighbouring values differ, so a lost or reordered byte shows in
    // the comparison.
    std::vector<std::uint8_t> burst(300);
    for (std::size_t i = 0; i < burst.size(); ++i)
        burst[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_EQ(write(master_, burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
    std::vector<std::uint8_t> received;
    // At most 1000 tries of up to 5 ms each bound the wait.
    for (int tries = 0; received.size() < burst.size() && tries < 1000; ++tries) {
        if (port.PollByte(1))
            received.push_back(port.last_received_byte());
        else
            port.ring(1).WaitForData(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(received, burst);

    port.RestorePort();
    // Written after the restore, this byte must not reach the ring.
    const std::uint8_t late = 0x55;
    ASSERT_EQ(write(master_, &late, 1), 1);
    port.ring(1).WaitForData(std::chrono::milliseconds(5));
    EXPECT_FALSE(port.PollByte(1));
}

} // namespace
} // namespace morvelin::testing
