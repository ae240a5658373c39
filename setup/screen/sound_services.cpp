// Speaker tones and sweeps, handed to the backend.
#include "services.h"

#include <algorithm>

namespace vintrel::screen {

void Services::snd_tone(unsigned hz, unsigned units) {
    // The timer divisor is 16 bits: 19 Hz is the lowest tone it can make.
    flush(); // the sound belongs to what is on the screen now
    backend_.tone(std::clamp(hz, 19u, 1193182u), std::max(units, 1u));
}

void Services::snd_sweep(std::uint16_t start_divisor, std::uint16_t end_divisor, unsigned hold) {
    backend_.sweep(start_divisor, end_divisor, hold);
}

void Services::snd_sweep_up() {
    snd_sweep(1000, 100, 1);
}

void Services::snd_sweep_down() {
    snd_sweep(100, 1000, 1);
}

} // namespace vintrel::screen
