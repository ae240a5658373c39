/*
 * Translates between termios speed codes and baud rates by a linear search of one table, which
 * lists each supported code once beside its rate.
 */
#include "baud_rates.h"

#include <array>
#include <utility>

namespace serial {

namespace {
// Each speed code beside its rate in baud, scanned in order by both lookups.
constexpr std::pair<speed_t, unsigned> kRates[] = {
    {B50, 50},           {B75, 75},           {B110, 110},         {B134, 134},
    {B150, 150},         {B200, 200},         {B300, 300},         {B600, 600},
    {B1200, 1200},       {B1800, 1800},       {B2400, 2400},       {B4800, 4800},
    {B9600, 9600},       {B19200, 19200},     {B38400, 38400},     {B57600, 57600},
    {B115200, 115200},   {B230400, 230400},   {B460800, 460800},   {B500000, 500000},
    {B576000, 576000},   {B921600, 921600},   {B1000000, 1000000}, {B1152000, 1152000},
    {B1500000, 1500000}, {B2000000, 2000000},
};
} // namespace

unsigned baud_of(speed_t code) {
    for (const auto& [c, baud] : kRates)
        if (c == code)
            return baud;
    return 0;
}

speed_t code_of(unsigned baud) {
    for (const auto& [c, b] : kRates)
        if (b == baud)
            return c;
    // A rate not in the table, such as 14400, maps to B0.
    return B0;
}

} // namespace serial
