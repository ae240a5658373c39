// The 68HC11 serial communications interface: baud generator, double-buffered transmitter
// shifting real frames onto TxD, and the receiver sampling RxD, with the status flags and
// their clear sequences as on the chip.
#pragma once

#include "sample_clock.h"
#include "serial_line.h"
#include "sim_time.h"
#include "uart_receiver.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace board {

namespace scsr {
inline constexpr std::uint8_t kTdre = 0x80, kTc = 0x40, kRdrf = 0x20, kIdle = 0x10, kOr = 0x08,
                              kNf = 0x04, kFe = 0x02;
}
namespace sccr2 {
inline constexpr std::uint8_t kTie = 0x80, kTcie = 0x40, kRie = 0x20, kIlie = 0x10, kTe = 0x08,
                              kRe = 0x04, kRwu = 0x02, kSbk = 0x01;
}

class Sci {
  public:
    Sci(SerialLine& txd, SerialLine& rxd);

    void reset(Cycles now);
    void sync(Cycles now);
    Cycles next_event() const;
    bool interrupt_pending() const;

    std::uint8_t read_baud() const { return baud_ & 0x37; }
    void write_baud(std::uint8_t v, Cycles now);
    std::uint8_t read_sccr1() const;
    void write_sccr1(std::uint8_t v);
    std::uint8_t read_sccr2() const { return sccr2_; }
    void write_sccr2(std::uint8_t v);
    std::uint8_t read_scsr();
    std::uint8_t peek_scsr() const { return status_; }
    std::uint8_t read_scdr();
    std::uint8_t peek_scdr() const { return static_cast<std::uint8_t>(rdr_); }
    void write_scdr(std::uint8_t v);

    // Nothing being shifted out or waiting to be.
    bool transmitter_idle() const {
        return !active_ && !tdr_full_ && !moved_ && !preamble_ && !break_;
    }
    // E cycles per bit at the current BAUD setting.
    Cycles bit_time() const { return 16 * divisor(); }

    // Each data frame as it starts on TxD, and each frame the receiver completes.
    std::function<void(std::uint8_t)> on_sent;
    std::function<void(const ReceivedFrame&)> on_received;
    // A BAUD write, before it takes effect.
    std::function<void(Cycles)> on_baud;

  private:
    struct Frame {
        std::uint32_t bits = 0; // LSB goes out first
        int count = 0;
        bool data = false;
        std::uint8_t value = 0;
    };
    Cycles divisor() const;
    int frame_bits() const { return (sccr1_ & 0x10) ? 11 : 10; }
    Frame data_frame(std::uint16_t value) const;
    std::optional<std::uint64_t> next_tx_tick() const;
    void tx_tick(std::uint64_t tick);
    void start_frame(std::uint64_t tick, const Frame& f);
    void receive(const ReceivedFrame& f);

    SerialLine& txd_;
    SampleClock clock_; // the 16x (RT) clock shared by transmitter and receiver
    UartReceiver receiver_;

    std::uint8_t baud_ = 0, sccr1_ = 0, sccr2_ = 0, status_ = 0;
    std::uint8_t armed_ = 0; // flags seen set by the last SCSR read: the first half of a clear
    std::uint16_t rdr_ = 0;
    std::uint16_t tdr_ = 0;
    bool tdr_full_ = false;
    std::optional<std::uint16_t> moved_; // taken from TDR in the middle of a stop bit

    bool active_ = false;
    Frame frame_;
    std::uint64_t frame_tick_ = 0; // tick of the frame's first bit
    int bit_ = 0;                  // bit being shifted
    std::uint64_t done_tick_ = 0;  // last tick the transmitter handled
    bool preamble_ = false, break_ = false, mark_ = false, last_was_break_ = false;

    bool idle_armed_ = false;
    Cycles idle_due_ = kNever;
};

} // namespace board
