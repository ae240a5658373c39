// A run's surroundings for tests: a console that keeps the final screen, a fake clock, and a
// port whose device is a scripted board.
#pragma once

#include "board_set.h"
#include "line_console.h"
#include "scripted_board.h"
#include "serial_port.h"
#include "stage_link.h"

#include <array>
#include <functional>
#include <sstream>

namespace morvelin::testing {

// Small programs of the tests' own; the images differ from each other in every byte.
struct TestPrograms {
    static std::array<std::uint8_t, 256> Image(int seed) {
        std::array<std::uint8_t, 256> image{};
        for (std::size_t i = 0; i < image.size(); ++i) {
            image[i] = static_cast<std::uint8_t>(seed + i * 7);
        }
        image[255] = 0xFF;
        return image;
    }
    std::array<std::uint8_t, 256> loader = Image(1);
    std::array<std::uint8_t, 256> disable = Image(2);
    std::array<std::uint8_t, 256> enable = Image(3);
    std::array<std::string_view, 3> lines = {"S107800001020304EA", "", "S9030000FC"};
    BoardSet Set() const { return {loader, disable, enable, lines, 28}; }
    static constexpr int kPairs = 14; // the programmer's character pairs
};

struct StageHarness {
    explicit StageHarness(long start_hundredths = 0) : clock(start_hundredths) {}

    // Installs and opens `number` at the bootstrap rate, as the run flow does.
    void Open(int number = 1) {
        port.InstallReceiveHandler(number);
        port.OpenPort(number, 1200, 'N', 8, 1);
    }

    // Runs a stage; true when it ended the run.
    bool Fails(const std::function<void()>& stage) {
        try {
            stage();
        } catch (const StageFailure&) {
            return true;
        }
        return false;
    }

    // The screen as it finally reads, bells shown as <BEL>.
    std::string Screen() {
        console.Finish();
        std::string screen;
        for (char ch : out.str()) {
            screen += ch == '\a' ? std::string("<BEL>") : std::string(1, ch);
        }
        return screen;
    }

    std::ostringstream out;
    std::deque<std::uint8_t> keys;
    FakeClock clock;
    BoardScript script;
    BoardLog log;
    int devices_made = 0;
    int device_port = 0;
    LineConsole console{out, [this]() -> std::optional<std::uint8_t> {
                            if (keys.empty()) {
                                return std::nullopt;
                            }
                            const std::uint8_t key = keys.front();
                            keys.pop_front();
                            return key;
                        }};
    SerialPort port{[this](int number) -> std::unique_ptr<SerialDevice> {
        ++devices_made;
        device_port = number;
        return std::make_unique<ScriptedBoard>(clock, keys, script, log);
    }};
    StageLink link{console, port, clock};
    TestPrograms programs;
};

} // namespace morvelin::testing
