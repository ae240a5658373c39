// korvena-sim's command line, run as the user runs it: programs loaded into flash or RAM,
// the serial port on stdin/stdout, the stop conditions and what is written at the end, and
// clear errors for bad input.
#include "sim_process.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

using namespace std::chrono_literals;
using simtest::SimProcess;

// Says HI at 9600 baud, waits until it has left the line, and loops.
constexpr const char* kHello = "regs    equ     $1000\n"
                               "        org     $A000\n"
                               "start   lds     #$00FF\n"
                               "        ldx     #regs\n"
                               "        ldaa    #$30\n"
                               "        staa    $2B,x\n"
                               "        ldaa    #$0C\n"
                               "        staa    $2D,x\n"
                               "        ldaa    #'H\n"
                               "        bsr     out\n"
                               "        ldaa    #'I\n"
                               "        bsr     out\n"
                               "sent    brclr   $2E,x $40 sent\n"
                               "done    bra     done\n"
                               "out     brclr   $2E,x $80 out\n"
                               "        staa    $2F,x\n"
                               "        rts\n"
                               "        org     $FFFE\n"
                               "        fdb     start\n";

// Each test gets its own temporary directory, and log is handed to every SimProcess the fixture
// starts.
struct Cli : ::testing::Test {
    simtest::TempDir dir;
    std::filesystem::path log = dir.path() / "sim.log";

    struct Result {
        int status;
        std::string output;
    };
    // Starts korvena-sim with args and waits up to 60 s; the status is -1 when wait yields none,
    // and the output is what the process wrote.
    Result run(const std::vector<std::string>& args) {
        SimProcess sim(args, log);
        const auto status = sim.wait(60s);
        return {status.value_or(-1), sim.output()};
    }
    // Binary mode keeps "\r\n" as written; the stream is a temporary, closed before the path is
    // returned.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return dir.path() / name;
    }
    // The whole file as bytes; a file that cannot be opened gives an empty vector.
    std::vector<std::uint8_t> read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Flat-out run that ends when the program reaches its final branch-to-self, with registers, trace
// and flash image written at the end.
TEST_F(Cli, ProgramInFlashTalksOnStdoutAndStopsOnItsLoop) {
    const auto s19 = simtest::assemble(dir.path(), "hello", kHello);
    const auto flash = dir.path() / "board.bin";
    const auto trace = dir.path() / "trace.txt";
    const auto r = run({"--boot", "flash", "--load", s19.string(), "--flash", flash.string(),
                        "--speed", "0", "--stop-on-loop", "--regs", "--trace", trace.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    // The program's output comes before the --regs line.
    EXPECT_EQ(r.output.substr(0, 2), "HI");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("PC=([0-9A-F]{4}) .* cycles=(\\d+)")))
        << r.output;
    const auto program = simtest::s1_bytes(s19);
    // The code from $A000 takes 26 bytes (each indexed brclr takes 4), so done sits at $A01A.
    EXPECT_EQ(std::stoi(m[1].str(), nullptr, 16), 0xA01A); // done: bra done
    // Two characters at 9600 baud take over 4000 E cycles.
    EXPECT_GT(std::stoull(m[2].str()), 4000u);

    // The loaded program persists in the flash image, and the EEPROM file sits beside it.
    const auto image = read(flash);
    // The flash image covers 64 KiB, and each S1 byte sits at its CPU address minus $8000, as the
    // loader puts it.
    ASSERT_EQ(image.size(), 0x10000u);
    for (const auto& [address, byte] : program)
        ASSERT_EQ(image[address - 0x8000], byte) << std::hex << address;
    EXPECT_EQ(read(dir.path() / "board.bin.eeprom").size(), 514u);

    std::ifstream t(trace);
    std::string first;
    std::getline(t, first);
    // Trace lines print the address before the step, then two spaces and the disassembly, so the
    // first line shows the instruction at the reset vector's target.
    EXPECT_NE(first.find("A000  LDS #$00FF"), std::string::npos) << first;
}

// With no program and the default bootstrap boot, the new board runs for exactly the cycle limit.
TEST_F(Cli, CyclesLimitAndDumpOfANewBoard) {
    const auto dump = dir.path() / "dump.bin";
    const auto r = run({"--speed", "0", "--cycles", "50000", "--regs", "--dump", dump.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("cycles=(\\d+)"))) << r.output;
    // The slice stops at the first step that reaches the limit, so the count overshoots by at most
    // one step. The value is read before finish lets the SCI drain.
    EXPECT_GE(std::stoull(m[1].str()), 50000u);
    EXPECT_LT(std::stoull(m[1].str()), 50000u + 41);
    const auto memory = read(dump);
    ASSERT_EQ(memory.size(), 0x10000u);
    EXPECT_EQ(memory[0x103F], 0x0D);                         // CONFIG of a new board
    EXPECT_EQ(memory[0x103C], 0xC5);                         // HPRIO: still special bootstrap mode
    EXPECT_EQ(memory[0xBFFE] << 8 | memory[0xBFFF], 0xBF40); // the boot ROM's reset vector
    EXPECT_EQ(memory[0x2000], 0xFF);                         // no external bus in bootstrap mode
}

// Counts real-time interrupts (every 8192 E cycles) in $40 while waiting in WAI.
constexpr const char* kTicks = "regs    equ     $1000\n"
                               "        org     $A000\n"
                               "start   lds     #$00FF\n"
                               "        ldx     #regs\n"
                               "        clr     $40\n"
                               "        ldaa    #$40\n"
                               "        staa    $24,x\n" // TMSK2: RTII
                               "        cli\n"
                               "idle    wai\n"
                               "        bra     idle\n"
                               "tick    inc     $40\n"
                               "        ldaa    #$40\n"
                               "        staa    $25,x\n" // TFLG2: clear RTIF
                               "        rti\n"
                               "        org     $FFF0\n"
                               "        fdb     tick\n"
                               "        org     $FFFE\n"
                               "        fdb     start\n";

// 100000 / 8192 = 12 whole ticks (12 × 8192 = 98304, 13 × 8192 = 106496), and each tick increments
// $40 once.
TEST_F(Cli, RealTimeInterruptWakesWaiEveryTick) {
    const auto s19 = simtest::assemble(dir.path(), "ticks", kTicks);
    const auto dump = dir.path() / "dump.bin";
    const auto r = run({"--boot", "flash", "--load", s19.string(), "--speed", "0", "--cycles",
                        "100000", "--dump", dump.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto memory = read(dump);
    ASSERT_EQ(memory.size(), 0x10000u);
    EXPECT_EQ(memory[0x40], 100000 / 8192);
}

// File errors exit with 1, command-line errors with 2, and each message names the file:line or the
// option.
TEST_F(Cli, BadInputIsRefusedWithTheFileLineOrOptionNamed) {
    const auto bad_digit = write("digit.s19", "S1040000AA51\r\nS1040001XX00\r\n");
    // 04+00+00+AA+00 = AE, not FF.
    const auto bad_sum = write("sum.s19", "S1040000AA00\r\n");
    // A valid record (04+10+00+0A+E1 = FF) aimed at $1000, above internal RAM and below external
    // RAM.
    const auto outside = write("outside.s19", "S10410000AE1\r\n");
    const auto short_flash = write("short.bin", std::string(100, '\xFF'));
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"--load", bad_digit.string()}, 1, "digit.s19:2: not a hexadecimal digit"},
        {{"--load", bad_sum.string()}, 1, "sum.s19:1: checksum error"},
        {{"--load", outside.string()}, 1, "outside.s19:1: address $1000 is neither RAM nor flash"},
        {{"--flash", short_flash.string()}, 1, "short.bin: 100 bytes, expected 65536"},
        {{"--speed", "fast"}, 2, "--speed wants a number"},
        {{"--boot", "rom"}, 2, "--boot wants bootstrap or flash"},
        {{"--fault", "stuck=9000:12"}, 2, "the flash is at $A000-$FFFF"},
        {{"--fault", "melt=1"}, 2, "unknown fault 'melt=1'"},
        {{"--cycles"}, 2, "--cycles needs a value"},
        {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
    };
    // SCOPED_TRACE labels each failure with the message that case expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // The error is thrown before the session constructor's closing save, so the file keeps its 100
    // bytes.
    EXPECT_EQ(read(short_flash).size(), 100u); // a bad image is left as it was
}

} // namespace
