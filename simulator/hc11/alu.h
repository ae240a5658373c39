// Condition-code arithmetic of the 68HC11, one routine per operation, shared by every
// addressing mode. Each routine takes the CCR by reference and returns the result.
#pragma once

#include "cpu.h"

#include <cstdint>

namespace hc11::alu {

using u8 = std::uint8_t;
using u16 = std::uint16_t;

// N from the sign bit, Z when zero; callers merge the result into the CCR with put().
constexpr u8 nz8(u8 r) {
    return static_cast<u8>((r & 0x80 ? kN : 0) | (r == 0 ? kZ : 0));
}
constexpr u8 nz16(u16 r) {
    return static_cast<u8>((r & 0x8000 ? kN : 0) | (r == 0 ? kZ : 0));
}
// Replaces only the flags in mask, so flags outside it (C for logic, H for subtraction) keep their
// value.
constexpr void put(u8& ccr, u8 mask, u8 value) {
    ccr = static_cast<u8>((ccr & ~mask) | value);
}
constexpr u8 bit(bool b, u8 flag) {
    return b ? flag : 0;
}

// --- two-operand 8-bit ---

constexpr u8 add_with(u8& ccr, u8 a, u8 m, unsigned carry) {
    const u8 r = static_cast<u8>(a + m + carry);
    // Carry out of each bit position: bit 3 is the half carry, bit 7 the carry; e.g. $0F + $01 =
    // $10 sets H through ~r & a at bit 3.
    const unsigned c = (a & m) | (m & ~r) | (~r & a);
    // Overflow when both operands share a sign the result lacks: $7F + $01 = $80 sets V.
    const unsigned v = (a & m & ~r) | (~a & ~m & r);
    put(ccr, kH | kN | kZ | kV | kC,
        static_cast<u8>(bit(c & 0x08, kH) | nz8(r) | bit(v & 0x80, kV) | bit(c & 0x80, kC)));
    return r;
}
constexpr u8 sub_with(u8& ccr, u8 a, u8 m, unsigned borrow) {
    const u8 r = static_cast<u8>(a - m - borrow);
    // Borrow out of each bit position; $00 - $01 = $FF sets C through r & ~a at bit 7. H is
    // outside the mask and stays as it was.
    const unsigned c = (~a & m) | (m & r) | (r & ~a);
    const unsigned v = (a & ~m & ~r) | (~a & m & r);
    put(ccr, kN | kZ | kV | kC, static_cast<u8>(nz8(r) | bit(v & 0x80, kV) | bit(c & 0x80, kC)));
    return r;
}
constexpr u8 logic(u8& ccr, u8 r) {
    // V cleared, C untouched.
    put(ccr, kN | kZ | kV, nz8(r));
    return r;
}

constexpr u8 add(u8& ccr, u8 a, u8 m) {
    return add_with(ccr, a, m, 0);
}
constexpr u8 adc(u8& ccr, u8 a, u8 m) {
    // kC is bit 0, so the carry added is 0 or 1.
    return add_with(ccr, a, m, ccr & kC);
}
constexpr u8 sub(u8& ccr, u8 a, u8 m) {
    return sub_with(ccr, a, m, 0);
}
constexpr u8 sbc(u8& ccr, u8 a, u8 m) {
    return sub_with(ccr, a, m, ccr & kC);
}
constexpr u8 and_(u8& ccr, u8 a, u8 m) {
    return logic(ccr, a & m);
}
constexpr u8 ora(u8& ccr, u8 a, u8 m) {
    return logic(ccr, a | m);
}
constexpr u8 eor(u8& ccr, u8 a, u8 m) {
    return logic(ccr, a ^ m);
}
// The unused first operand keeps the signature of the other two-operand routines.
constexpr u8 load(u8& ccr, u8, u8 m) {
    return logic(ccr, m);
}

// --- one-operand 8-bit (accumulator or memory, read-modify-write) ---

constexpr u8 neg(u8& ccr, u8 m) {
    const u8 r = static_cast<u8>(-m);
    // V only for $80, whose negation is itself; C set unless the result is zero.
    put(ccr, kN | kZ | kV | kC, static_cast<u8>(nz8(r) | bit(r == 0x80, kV) | bit(r != 0, kC)));
    return r;
}
constexpr u8 com(u8& ccr, u8 m) {
    const u8 r = static_cast<u8>(~m);
    // C always set and V always cleared.
    put(ccr, kN | kZ | kV | kC, static_cast<u8>(nz8(r) | kC));
    return r;
}
constexpr u8 clr(u8& ccr, u8) {
    put(ccr, kN | kZ | kV | kC, kZ);
    return 0;
}
constexpr u8 tst(u8& ccr, u8 m) {
    put(ccr, kN | kZ | kV | kC, nz8(m));
    return m;
}
constexpr u8 inc(u8& ccr, u8 m) {
    const u8 r = static_cast<u8>(m + 1);
    // C untouched; V only when $7F wraps to $80 (in dec, when $80 becomes $7F).
    put(ccr, kN | kZ | kV, static_cast<u8>(nz8(r) | bit(m == 0x7F, kV)));
    return r;
}
constexpr u8 dec(u8& ccr, u8 m) {
    const u8 r = static_cast<u8>(m - 1);
    put(ccr, kN | kZ | kV, static_cast<u8>(nz8(r) | bit(m == 0x80, kV)));
    return r;
}

// Shifts: C gets the bit shifted out, V = N xor C.
constexpr u8 shifted(u8& ccr, u8 r, bool carry) {
    const bool n = r & 0x80;
    // E.g. asl of $40 gives $80 with C clear, so N = 1 and V = 1.
    put(ccr, kN | kZ | kV | kC, static_cast<u8>(nz8(r) | bit(n != carry, kV) | bit(carry, kC)));
    return r;
}
constexpr u8 asl(u8& ccr, u8 m) {
    return shifted(ccr, static_cast<u8>(m << 1), m & 0x80);
}
constexpr u8 lsr(u8& ccr, u8 m) {
    return shifted(ccr, static_cast<u8>(m >> 1), m & 0x01);
}
constexpr u8 asr(u8& ccr, u8 m) {
    return shifted(ccr, static_cast<u8>((m >> 1) | (m & 0x80)), m & 0x01);
}
constexpr u8 rol(u8& ccr, u8 m) {
    // The old C enters at bit 0; ror moves it into bit 7 with << 7.
    return shifted(ccr, static_cast<u8>((m << 1) | (ccr & kC)), m & 0x80);
}
constexpr u8 ror(u8& ccr, u8 m) {
    return shifted(ccr, static_cast<u8>((m >> 1) | ((ccr & kC) << 7)), m & 0x01);
}

// --- 16-bit ---

constexpr u16 add16(u8& ccr, u16 a, u16 m) {
    const u16 r = static_cast<u16>(a + m);
    // The operands are promoted to int, so ~ sets bits above 15; only bit 15 is tested, which
    // keeps them harmless.
    const unsigned c = (a & m) | (m & ~r) | (~r & a);
    const unsigned v = (a & m & ~r) | (~a & ~m & r);
    put(ccr, kN | kZ | kV | kC,
        static_cast<u8>(nz16(r) | bit(v & 0x8000, kV) | bit(c & 0x8000, kC)));
    return r;
}
constexpr u16 sub16(u8& ccr, u16 a, u16 m) {
    const u16 r = static_cast<u16>(a - m);
    const unsigned c = (~a & m) | (m & r) | (r & ~a);
    const unsigned v = (a & ~m & ~r) | (~a & m & r);
    put(ccr, kN | kZ | kV | kC,
        static_cast<u8>(nz16(r) | bit(v & 0x8000, kV) | bit(c & 0x8000, kC)));
    return r;
}
constexpr u16 load16(u8& ccr, u16 m) {
    // C untouched and V cleared, as in the 8-bit logic routine.
    put(ccr, kN | kZ | kV, nz16(m));
    return m;
}
constexpr u16 shifted16(u8& ccr, u16 r, bool carry) {
    const bool n = r & 0x8000;
    put(ccr, kN | kZ | kV | kC, static_cast<u8>(nz16(r) | bit(n != carry, kV) | bit(carry, kC)));
    return r;
}

// Decimal adjust of A after an addition. V is left as it was: the chip's documents mark it
// affected without defining it.
constexpr u8 daa(u8& ccr, u8 a) {
    const unsigned hi = a >> 4, lo = a & 0x0F;
    unsigned fix = 0;
    if ((ccr & kH) || lo > 9)
        fix |= 0x06;
    // E.g. A = $9A with H and C clear: lo > 9 adds $06, hi = 9 with lo > 9 adds $60, giving $00
    // with C and Z set.
    const bool carry = (ccr & kC) || hi > 9 || (hi >= 9 && lo > 9);
    if (carry)
        fix |= 0x60;
    const u8 r = static_cast<u8>(a + fix);
    put(ccr, kN | kZ | kC, static_cast<u8>(nz8(r) | bit(carry, kC)));
    return r;
}

// --- branch conditions ---

using Condition = bool (*)(u8 ccr);
constexpr bool always(u8) {
    return true;
}
constexpr bool never(u8) {
    return false;
}
constexpr bool hi(u8 c) {
    // Unsigned higher: neither C nor Z is set.
    return !(c & (kC | kZ));
}
constexpr bool ls(u8 c) {
    return c & (kC | kZ);
}
constexpr bool cc(u8 c) {
    return !(c & kC);
}
constexpr bool cs(u8 c) {
    return c & kC;
}
constexpr bool ne(u8 c) {
    return !(c & kZ);
}
constexpr bool eq(u8 c) {
    return c & kZ;
}
constexpr bool vc(u8 c) {
    return !(c & kV);
}
constexpr bool vs(u8 c) {
    return c & kV;
}
constexpr bool pl(u8 c) {
    return !(c & kN);
}
constexpr bool mi(u8 c) {
    return c & kN;
}
constexpr bool lt(u8 c) {
    // Signed less than: N differs from V.
    return bool(c & kN) != bool(c & kV);
}
constexpr bool ge(u8 c) {
    return !lt(c);
}
constexpr bool le(u8 c) {
    // Signed less or equal: Z or less than; gt is its negation.
    return (c & kZ) || lt(c);
}
constexpr bool gt(u8 c) {
    return !le(c);
}

} // namespace hc11::alu
