// Bytes and timings of the serial link between the host and the board.
#pragma once

#include <chrono>
#include <cstdint>

namespace morvelin {

inline constexpr std::uint8_t kWakeUp = 0xFF;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kDone = 0x04;

inline constexpr std::uint8_t kEscKey = 0x1B;

inline constexpr int kBootstrapBaud = 1200;
inline constexpr int kProgrammerBaud = 9600;

// Room the board needs to answer a wake-up or a re-open before input is drained.
inline constexpr std::chrono::milliseconds kSettleTime{100};

// Phase changes of bit 4 of the hundredths that make a reply time-out (5.5 to 5.9 s).
inline constexpr int kTimeOutCounts = 18;

inline constexpr int kImageSize = 256;

} // namespace morvelin
