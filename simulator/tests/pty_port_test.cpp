// The pseudo-terminal end of the link: the host's termios rate as the simulator reads it,
// and the host's opening and closing of the port.
#include "link/pty_port.h"
#include "sim_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

namespace {

int open_host(const std::filesystem::path& link, speed_t speed) {
    const int fd = open(link.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    tcsetattr(fd, TCSANOW, &t);
    return fd;
}

TEST(PtyPort, SeesTheHostsRateAndEachOpening) {
    simtest::TempDir dir;
    const auto link = dir.path() / "board";
    {
        serial::PtyPort port(link);
        ASSERT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_FALSE(port.is_open());
        EXPECT_FALSE(port.opened());
        EXPECT_EQ(port.host_rate(), 9600u); // raw 8N1 at 9600 until the host says otherwise

        const struct {
            speed_t code;
            unsigned baud;
        } rates[] = {{B1200, 1200}, {B9600, 9600}, {B19200, 19200}, {B300, 300}};
        for (const auto& r : rates) {
            SCOPED_TRACE(r.baud);
            const int host = open_host(link, r.code);
            ASSERT_GE(host, 0);
            EXPECT_TRUE(port.opened());
            EXPECT_FALSE(port.opened()); // once per opening
            EXPECT_EQ(port.host_rate(), r.baud);

            const std::uint8_t out[] = {0x41, 0x42};
            port.write(out);
            std::uint8_t got[2] = {};
            ASSERT_EQ(read(host, got, 2), 2);
            EXPECT_EQ(got[1], 0x42);
            ASSERT_EQ(write(host, "S", 1), 1);
            std::vector<std::uint8_t> in;
            for (int i = 0; i < 100 && in.empty(); ++i) {
                port.read(in);
                usleep(1000);
            }
            EXPECT_EQ(in, std::vector<std::uint8_t>{'S'});

            close(host);
            EXPECT_FALSE(port.is_open());
            EXPECT_FALSE(port.opened());
            // Bytes for a host that is gone are lost, not kept for the next one.
            port.write(out);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(PtyPort, LinkPathThatCannotBeMadeIsAnErrorNamingIt) {
    simtest::TempDir dir;
    const auto link = dir.path() / "missing" / "board";
    try {
        serial::PtyPort port(link);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(link.string()), std::string::npos) << e.what();
    }
}

} // namespace
