/*
 * Describes each of the 64 register offsets in one constant table and finds rows by offset. A row
 * holds the offset, the name and the reset value, and optionally read, peek and write handlers
 * that pass the access on to the timer, SCI, EEPROM or HPRIO logic reached through Board.
 * `make_index` builds a 64-entry offset-to-row table at compile time, so `at` is one array lookup.
 * Offsets missing from the table (0x01, 0x06, 0x35-0x38) have no row. Rows without handlers are
 * backed by Board's plain register array.
 */
#include "register_block.h"

#include "board.h"

#include <array>

namespace board {

namespace {

using R = RegisterBlock::Row;

// TCNT is not stored. Both bytes are computed from the timer at the board's current cycle count,
// so the high and low halves come from separate calls.
std::uint8_t tcnt_high(Board& b) {
    return static_cast<std::uint8_t>(b.timer().tcnt(b.now()) >> 8);
}
std::uint8_t tcnt_low(Board& b) {
    return static_cast<std::uint8_t>(b.timer().tcnt(b.now()));
}
// The peek variants call the same const timer accessor as the read variants, since a const Board
// only reaches const members.
std::uint8_t peek_tcnt_high(const Board& b) {
    return static_cast<std::uint8_t>(b.timer().tcnt(b.now()) >> 8);
}
std::uint8_t peek_tcnt_low(const Board& b) {
    return static_cast<std::uint8_t>(b.timer().tcnt(b.now()));
}
// Used for TCNT and SCSR, whose writes are dropped.
void ignore(Board&, std::uint8_t) {}

std::uint8_t tflg1(Board& b) {
    return b.plain(0x23);
}
std::uint8_t peek_tflg1(const Board& b) {
    return b.plain(0x23);
}
// Writing a one clears that flag and writing a zero leaves it alone. For example, writing 0x80 to
// flags 0xC0 leaves 0x40.
void clear_tflg1(Board& b, std::uint8_t v) {
    b.plain(0x23) &= static_cast<std::uint8_t>(~v);
}

std::uint8_t tmsk2(Board& b) {
    return b.timer().read_tmsk2();
}
std::uint8_t peek_tmsk2(const Board& b) {
    return b.timer().read_tmsk2();
}
void set_tmsk2(Board& b, std::uint8_t v) {
    // The timer gets the current time and whether the board is in a special mode along with the
    // value.
    b.timer().write_tmsk2(v, b.now(), b.special_mode());
}
std::uint8_t tflg2(Board& b) {
    return b.timer().read_tflg2();
}
std::uint8_t peek_tflg2(const Board& b) {
    return b.timer().read_tflg2();
}
void clear_tflg2(Board& b, std::uint8_t v) {
    b.timer().write_tflg2(v);
}
std::uint8_t pactl(Board& b) {
    return b.timer().read_pactl();
}
std::uint8_t peek_pactl(const Board& b) {
    return b.timer().read_pactl();
}
void set_pactl(Board& b, std::uint8_t v) {
    b.timer().write_pactl(v, b.now());
}

std::uint8_t baud(Board& b) {
    return b.sci().read_baud();
}
std::uint8_t peek_baud(const Board& b) {
    return b.sci().read_baud();
}
void set_baud(Board& b, std::uint8_t v) {
    b.sci().write_baud(v, b.now());
}
std::uint8_t sccr1(Board& b) {
    return b.sci().read_sccr1();
}
std::uint8_t peek_sccr1(const Board& b) {
    return b.sci().read_sccr1();
}
void set_sccr1(Board& b, std::uint8_t v) {
    b.sci().write_sccr1(v);
}
std::uint8_t sccr2(Board& b) {
    return b.sci().read_sccr2();
}
std::uint8_t peek_sccr2(const Board& b) {
    return b.sci().read_sccr2();
}
void set_sccr2(Board& b, std::uint8_t v) {
    b.sci().write_sccr2(v);
}
std::uint8_t scsr(Board& b) {
    return b.sci().read_scsr();
}
std::uint8_t peek_scsr(const Board& b) {
    // Uses `peek_scsr`, not `read_scsr`, because `read_scsr` arms the flag-clear sequence and a
    // peek must not.
    return b.sci().peek_scsr();
}
std::uint8_t scdr(Board& b) {
    return b.sci().read_scdr();
}
std::uint8_t peek_scdr(const Board& b) {
    // Unlike `read_scdr`, this leaves RDRF and the other receive flags untouched.
    return b.sci().peek_scdr();
}
void set_scdr(Board& b, std::uint8_t v) {
    b.sci().write_scdr(v);
}

std::uint8_t pprog(Board& b) {
    return b.eeprom().read_pprog();
}
std::uint8_t peek_pprog(const Board& b) {
    return b.eeprom().read_pprog();
}
void set_pprog(Board& b, std::uint8_t v) {
    b.eeprom().write_pprog(v, b.now());
}
std::uint8_t hprio(Board& b) {
    return b.hprio();
}
std::uint8_t peek_hprio(const Board& b) {
    return b.hprio();
}
void set_hprio(Board& b, std::uint8_t v) {
    b.write_hprio(v);
}
std::uint8_t config(Board& b) {
    return b.eeprom().config();
}
std::uint8_t peek_config(const Board& b) {
    return b.eeprom().config();
}
// A CONFIG write goes to the EEPROM's programming latch rather than to the working CONFIG value.
// It is ignored unless EELAT is set, and a programmed value shows in `config()` only after the
// next EEPROM reset.
void program_config(Board& b, std::uint8_t v) {
    b.eeprom().write(InternalEeprom::kConfigAddress, v);
}

// clang-format off
constexpr R kRows[] = {
    {0x00, "PORTA",  0x00},
    {0x02, "PIOC",   0x03},
    {0x03, "PORTC",  0x00},
    {0x04, "PORTB",  0x00},
    {0x05, "PORTCL", 0x00},
    {0x07, "DDRC",   0x00},
    {0x08, "PORTD",  0x00},
    {0x09, "DDRD",   0x00},
    {0x0A, "PORTE",  0x00},
    {0x0B, "CFORC",  0x00},
    {0x0C, "OC1M",   0x00},
    {0x0D, "OC1D",   0x00},
    {0x0E, "TCNT",   0x00, tcnt_high, peek_tcnt_high, ignore},
    {0x0F, "TCNT+1", 0x00, tcnt_low, peek_tcnt_low, ignore},
    {0x10, "TIC1",   0x00}, {0x11, "TIC1+1", 0x00},
    {0x12, "TIC2",   0x00}, {0x13, "TIC2+1", 0x00},
    {0x14, "TIC3",   0x00}, {0x15, "TIC3+1", 0x00},
    {0x16, "TOC1",   0xFF}, {0x17, "TOC1+1", 0xFF},
    {0x18, "TOC2",   0xFF}, {0x19, "TOC2+1", 0xFF},
    {0x1A, "TOC3",   0xFF}, {0x1B, "TOC3+1", 0xFF},
    {0x1C, "TOC4",   0xFF}, {0x1D, "TOC4+1", 0xFF},
    {0x1E, "TOC5",   0xFF}, {0x1F, "TOC5+1", 0xFF},
    {0x20, "TCTL1",  0x00},
    {0x21, "TCTL2",  0x00},
    {0x22, "TMSK1",  0x00},
    {0x23, "TFLG1",  0x00, tflg1, peek_tflg1, clear_tflg1},
    {0x24, "TMSK2",  0x00, tmsk2, peek_tmsk2, set_tmsk2},
    {0x25, "TFLG2",  0x00, tflg2, peek_tflg2, clear_tflg2},
    {0x26, "PACTL",  0x00, pactl, peek_pactl, set_pactl},
    {0x27, "PACNT",  0x00},
    {0x28, "SPCR",   0x04},
    {0x29, "SPSR",   0x00},
    {0x2A, "SPDR",   0x00},
    {0x2B, "BAUD",   0x00, baud, peek_baud, set_baud},
    {0x2C, "SCCR1",  0x00, sccr1, peek_sccr1, set_sccr1},
    {0x2D, "SCCR2",  0x00, sccr2, peek_sccr2, set_sccr2},
    {0x2E, "SCSR",   0xC0, scsr, peek_scsr, ignore},
    {0x2F, "SCDR",   0x00, scdr, peek_scdr, set_scdr},
    {0x30, "ADCTL",  0x00},
    {0x31, "ADR1",   0x00},
    {0x32, "ADR2",   0x00},
    {0x33, "ADR3",   0x00},
    {0x34, "ADR4",   0x00},
    {0x39, "OPTION", 0x10},
    {0x3A, "COPRST", 0x00},
    {0x3B, "PPROG",  0x00, pprog, peek_pprog, set_pprog},
    {0x3C, "HPRIO",  0x00, hprio, peek_hprio, set_hprio},
    {0x3D, "INIT",   0x01},
    {0x3E, "TEST1",  0x00},
    {0x3F, "CONFIG", 0x00, config, peek_config, program_config},
};
// clang-format on

constexpr std::array<std::int8_t, 64> make_index() {
    // Starts as all -1, so unlisted offsets map to nullptr. int8_t is enough because the table has
    // fewer than 128 rows.
    std::array<std::int8_t, 64> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        index[kRows[i].offset] = static_cast<std::int8_t>(i);
    return index;
}
constexpr auto kIndex = make_index();

} // namespace

std::span<const RegisterBlock::Row> RegisterBlock::rows() {
    return kRows;
}

const RegisterBlock::Row* RegisterBlock::at(std::uint8_t offset) {
    // The mask folds any offset into 0-63. For example, 0x7F looks up 0x3F, CONFIG.
    const int i = kIndex[offset & 0x3F];
    return i < 0 ? nullptr : &kRows[i];
}

} // namespace board
