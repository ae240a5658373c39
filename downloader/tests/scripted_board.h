// A serial device that answers like the board, unit by unit, unless the script says otherwise:
// at 1200 baud the bootstrap firmware (wake-up byte, then an echo per image byte), at 9600 baud
// the loader and the programmer (ACK per character pair).
#pragma once

#include "fake_clock.h"
#include "serial_device.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvelin::testing {

struct Answer {
    std::vector<std::uint8_t> bytes; // what the board sends; empty: nothing
    long delay = 0;                  // hundredths after the unit arrived
    bool press_esc = false;          // the user presses Esc meanwhile
};

// Answers in place of the healthy ones.
struct BoardScript {
    std::map<int, Answer> echoes;      // by image byte, 1 to 256
    std::optional<Answer> after_image; // after the 256th echo (a switch image's reply)
    std::map<int, Answer> pairs;       // by character pair at 9600, from 1
    std::map<int, Answer> after_pairs; // sent after that pair's answer (the final report)
    Answer on_wake;                    // chatter after the wake-up byte
    std::vector<std::uint8_t> on_9600; // the RAM loader's start ACK, seen after the re-open
};

// What the host did to the device.
struct BoardLog {
    std::vector<LineSettings> settings;
    std::vector<std::uint8_t> sent;
    std::vector<std::uint8_t> image; // bytes after the wake-up byte at 1200 baud
    std::string text;                // characters sent at 9600 baud
    int restores = 0;
};

class ScriptedBoard : public SerialDevice {
  public:
    ScriptedBoard(FakeClock& clock, std::deque<std::uint8_t>& keys, const BoardScript& script,
                  BoardLog& log)
        : clock_(clock), keys_(keys), script_(script), log_(log) {}

    void Configure(const LineSettings& settings) override;
    void StartReceiving(ByteHandler handler) override;
    void StopReceiving() override { handler_ = nullptr; }
    void Send(std::uint8_t byte) override;
    void Restore() noexcept override;

  private:
    void Deliver(const Answer& answer);
    int baud() const { return log_.settings.empty() ? 0 : log_.settings.back().baud; }

    FakeClock& clock_;
    std::deque<std::uint8_t>& keys_;
    const BoardScript& script_;
    BoardLog& log_;
    ByteHandler handler_;
    bool woken_ = false;
    int pairs_ = 0;
};

} // namespace morvelin::testing
