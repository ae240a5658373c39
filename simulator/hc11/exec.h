// Instruction handlers of the 68HC11 core: operand fetch per addressing mode, and one
// handler template per instruction kind that combines a mode with an ALU routine.
#pragma once

#include "alu.h"
#include "cpu.h"
#include "opcode_table.h"

#include <cstdint>

namespace hc11 {

// Every member is static and takes the Cpu whose registers and bus it works on, so each handler
// can be kept as a plain function pointer. Handlers consume operand bytes through fetch, which
// advances pc, in the order they sit in the instruction stream. Templates combine an addressing
// mode, a register choice and an alu routine, and that routine receives ccr by reference and
// updates the flags as it computes.
struct Exec {
    using u8 = std::uint8_t;
    using u16 = std::uint16_t;
    using Op8 = u8 (*)(u8&, u8, u8);
    using Unary = u8 (*)(u8&, u8);

    // Picks which 8-bit accumulator acc<A> returns by reference.
    enum class Acc { a, b };
    // Picks the 16-bit register for get and set; d has no field of its own and is read and written
    // through regs_.d() and set_d.
    enum class Wide { d, x, y, sp };

    // --- bus and stack ---

    static u8 read(Cpu& c, u16 address) { return c.bus_.read(address); }
    static void write(Cpu& c, u16 address, u8 v) { c.bus_.write(address, v); }
    // Big-endian: the byte at address is the high half, so 0x12 at 0x1000 and 0x34 at 0x1001 give
    // 0x1234. The high byte is read into a local first because the two operands of | are
    // unsequenced and would leave the order of the bus reads open. address+1 wraps 0xFFFF to
    // 0x0000.
    static u16 read16(Cpu& c, u16 address) {
        const u8 hi = read(c, address);
        return static_cast<u16>(hi << 8 | read(c, static_cast<u16>(address + 1)));
    }
    // Mirrors read16: the high byte goes to address, then the low byte to address+1, both through
    // the bus.
    static void write16(Cpu& c, u16 address, u16 v) {
        write(c, address, static_cast<u8>(v >> 8));
        write(c, static_cast<u16>(address + 1), static_cast<u8>(v));
    }
    // pc is advanced before the byte is read, so on return it points past that byte. When
    // code_pages_ holds a non-null pointer for the 256-byte page pc>>8, the byte comes straight
    // from that page and the bus is not touched; otherwise it goes through read.
    static u8 fetch(Cpu& c) {
        const u16 pc = c.regs_.pc++;
        if (const u8* page = c.code_pages_[pc >> 8])
            return page[pc & 0xFF];
        return read(c, pc);
    }
    // The first byte in the stream is the high half; holding it in a local fixes the order of the
    // two fetches.
    static u16 fetch16(Cpu& c) {
        const u8 hi = fetch(c);
        return static_cast<u16>(hi << 8 | fetch(c));
    }
    // sp points at the next free byte: push writes and then decrements, and pull increments and
    // then reads.
    static void push(Cpu& c, u8 v) { write(c, c.regs_.sp--, v); }
    static u8 pull(Cpu& c) { return read(c, ++c.regs_.sp); }
    // The low byte goes first, so the high byte lands at the lower address and the pair reads
    // big-endian from sp+1. With sp at 0x00FF, 0x1234 leaves 0x34 at 0x00FF, 0x12 at 0x00FE and sp
    // at 0x00FD.
    static void push16(Cpu& c, u16 v) {
        push(c, static_cast<u8>(v));
        push(c, static_cast<u8>(v >> 8));
    }
    static u16 pull16(Cpu& c) {
        const u8 hi = pull(c);
        return static_cast<u16>(hi << 8 | pull(c));
    }

    // --- operands ---

    template <Mode M> static u16 address(Cpu& c) {
        // Direct modes fetch one byte, giving an address from 0x0000 to 0x00FF. Indexed modes add
        // an unsigned offset byte to X or Y and wrap, so X at 0xFFF0 with offset 0x20 gives
        // 0x0010.
        if constexpr (M == Mode::dir || M == Mode::bit_dir || M == Mode::brbit_dir)
            return fetch(c);
        else if constexpr (M == Mode::ext)
            return fetch16(c);
        else if constexpr (M == Mode::indx || M == Mode::bit_indx || M == Mode::brbit_indx)
            return static_cast<u16>(c.regs_.x + fetch(c));
        else {
            // A mode with no memory address, such as imm8, inh or rel, fails to compile here
            // instead of falling into the Y case.
            static_assert(M == Mode::indy || M == Mode::bit_indy || M == Mode::brbit_indy);
            return static_cast<u16>(c.regs_.y + fetch(c));
        }
    }
    // An immediate operand is the next stream byte; every other mode reads memory at the effective
    // address.
    template <Mode M> static u8 operand8(Cpu& c) {
        if constexpr (M == Mode::imm8)
            return fetch(c);
        else
            return read(c, address<M>(c));
    }
    template <Mode M> static u16 operand16(Cpu& c) {
        if constexpr (M == Mode::imm16)
            return fetch16(c);
        else
            return read16(c, address<M>(c));
    }

    // Returns a reference, so a handler can read the accumulator and replace it through the same
    // call.
    template <Acc A> static u8& acc(Cpu& c) {
        if constexpr (A == Acc::a)
            return c.regs_.a;
        else
            return c.regs_.b;
    }
    template <Wide W> static u16 get(const Cpu& c) {
        if constexpr (W == Wide::d)
            return c.regs_.d();
        else if constexpr (W == Wide::x)
            return c.regs_.x;
        else if constexpr (W == Wide::y)
            return c.regs_.y;
        else
            return c.regs_.sp;
    }
    template <Wide W> static void set(Cpu& c, u16 v) {
        if constexpr (W == Wide::d)
            c.regs_.set_d(v);
        else if constexpr (W == Wide::x)
            c.regs_.x = v;
        else if constexpr (W == Wide::y)
            c.regs_.y = v;
        else
            c.regs_.sp = v;
    }

    // --- 8-bit accumulator instructions ---

    template <Mode M, Acc A, Op8 F> static void op8(Cpu& c) {
        // The operand is fetched first, so pc has passed it before F runs. F gets ccr by reference
        // together with the accumulator and the operand, and its return value replaces the
        // accumulator.
        const u8 m = operand8<M>(c);
        acc<A>(c) = F(c.regs_.ccr, acc<A>(c), m);
    }
    // CMP, BIT: flags only.
    template <Mode M, Acc A, Op8 F> static void test8(Cpu& c) {
        // Using the same sub and and_ routines as SUB and AND keeps the flag rules identical,
        // while the accumulator is left as it was.
        const u8 m = operand8<M>(c);
        F(c.regs_.ccr, acc<A>(c), m);
    }
    template <Mode M, Acc A> static void st8(Cpu& c) {
        const u16 ea = address<M>(c);
        // The byte stored is what alu::logic returns for the accumulator, and that call sets the
        // flags for a store.
        write(c, ea, alu::logic(c.regs_.ccr, acc<A>(c)));
    }
    template <Acc A, Unary F> static void unary_acc(Cpu& c) {
        acc<A>(c) = F(c.regs_.ccr, acc<A>(c));
    }

    // --- memory read-modify-write ---

    template <Mode M, Unary F> static void unary_mem(Cpu& c) {
        // The effective address is computed once, so the read and the write hit the same location,
        // with the read first.
        const u16 ea = address<M>(c);
        write(c, ea, F(c.regs_.ccr, read(c, ea)));
    }
    template <Mode M> static void tst_mem(Cpu& c) { alu::tst(c.regs_.ccr, operand8<M>(c)); }
    template <Mode M> static void clr_mem(Cpu& c) {
        const u16 ea = address<M>(c);
        // Memory at ea is never read: alu::clr is applied to 0 and its result is written.
        write(c, ea, alu::clr(c.regs_.ccr, 0));
    }

    // --- 16-bit ---

    template <Mode M> static void addd(Cpu& c) {
        const u16 m = operand16<M>(c);
        c.regs_.set_d(alu::add16(c.regs_.ccr, c.regs_.d(), m));
    }
    template <Mode M> static void subd(Cpu& c) {
        const u16 m = operand16<M>(c);
        c.regs_.set_d(alu::sub16(c.regs_.ccr, c.regs_.d(), m));
    }
    template <Mode M, Wide W> static void cmp16(Cpu& c) {
        const u16 m = operand16<M>(c);
        // Subtracts only for the flags; the register and memory keep their values.
        alu::sub16(c.regs_.ccr, get<W>(c), m);
    }
    template <Mode M, Wide W> static void ld16(Cpu& c) {
        const u16 m = operand16<M>(c);
        // The value passes through alu::load16 before reaching the register, so the flags follow
        // the loaded value.
        set<W>(c, alu::load16(c.regs_.ccr, m));
    }
    template <Mode M, Wide W> static void st16(Cpu& c) {
        const u16 ea = address<M>(c);
        // Stored big-endian through write16, with load16 setting the flags from the register's
        // value.
        write16(c, ea, alu::load16(c.regs_.ccr, get<W>(c)));
    }

    // --- bit manipulation ---

    template <Mode M> static void bset(Cpu& c) {
        // Operand bytes arrive in stream order, the address byte or bytes and then the mask. The
        // new byte is old OR mask, so 0x81 with mask 0x06 writes 0x87.
        const u16 ea = address<M>(c);
        const u8 mask = fetch(c);
        write(c, ea, alu::logic(c.regs_.ccr, read(c, ea) | mask));
    }
    template <Mode M> static void bclr(Cpu& c) {
        const u16 ea = address<M>(c);
        const u8 mask = fetch(c);
        write(c, ea, alu::logic(c.regs_.ccr, read(c, ea) & ~mask));
    }
    // Stream order is address, mask, then signed offset, so the offset is added to the pc past all
    // operand bytes. With Set the branch is taken when every mask bit is 1 in memory, and without
    // Set when every mask bit is 0. For example, m=0x81 with mask=0x01 gives (~m)&mask = 0, so
    // BRSET branches. A zero mask always branches.
    template <Mode M, bool Set> static void brbit(Cpu& c) {
        const u16 ea = address<M>(c);
        const u8 mask = fetch(c);
        const auto offset = static_cast<std::int8_t>(fetch(c));
        const u8 m = read(c, ea);
        if (((Set ? ~m : m) & mask) == 0)
            c.regs_.pc = static_cast<u16>(c.regs_.pc + offset);
    }

    // --- flow ---

    template <alu::Condition F> static void branch(Cpu& c) {
        // The offset is signed and relative to pc after the offset byte: pc at 0x1002 after the
        // fetch plus 0xFE (-2) gives 0x1000.
        const auto offset = static_cast<std::int8_t>(fetch(c));
        if (F(c.regs_.ccr))
            c.regs_.pc = static_cast<u16>(c.regs_.pc + offset);
    }
    static void bsr(Cpu& c) {
        const auto offset = static_cast<std::int8_t>(fetch(c));
        // The pushed return address is the pc past the offset byte, taken before pc moves.
        push16(c, c.regs_.pc);
        c.regs_.pc = static_cast<u16>(c.regs_.pc + offset);
    }
    template <Mode M> static void jmp(Cpu& c) { c.regs_.pc = address<M>(c); }
    template <Mode M> static void jsr(Cpu& c) {
        // The target is resolved first, so its operand bytes are consumed and the pushed pc is the
        // next instruction.
        const u16 target = address<M>(c);
        push16(c, c.regs_.pc);
        c.regs_.pc = target;
    }
    static void rts(Cpu& c) { c.regs_.pc = pull16(c); }
    static void rti(Cpu& c);
    static void swi(Cpu& c);
    static void wai(Cpu& c);
    static void stop(Cpu& c);
    static void illegal(Cpu& c);

    // --- inherent ---

    static void nop(Cpu&) {}
    static void idiv(Cpu& c);
    static void fdiv(Cpu& c);
    static void mul(Cpu& c);
    static void daa(Cpu& c) { c.regs_.a = alu::daa(c.regs_.ccr, c.regs_.a); }
    static void lsrd(Cpu& c) {
        const u16 d = c.regs_.d();
        // The bit shifted out of bit 0 is passed beside the result: 0x0003 becomes 0x0001 with 1
        // passed.
        c.regs_.set_d(alu::shifted16(c.regs_.ccr, static_cast<u16>(d >> 1), d & 1));
    }
    static void asld(Cpu& c) {
        const u16 d = c.regs_.d();
        // Here the bit passed is d & 0x8000, the old top bit, given as 0x8000 or 0 rather than 1
        // or 0.
        c.regs_.set_d(alu::shifted16(c.regs_.ccr, static_cast<u16>(d << 1), d & 0x8000));
    }
    static void tap(Cpu& c);
    static void cli(Cpu& c);
    // A copy of the whole ccr; no flag changes.
    static void tpa(Cpu& c) { c.regs_.a = c.regs_.ccr; }
    template <u8 Flag, bool Value> static void set_flag(Cpu& c) {
        // Flag is a ccr bit mask; Value chooses between OR-ing it in and AND-ing it out, and every
        // other bit is left alone.
        c.regs_.ccr = static_cast<u8>(Value ? c.regs_.ccr | Flag : c.regs_.ccr & ~Flag);
    }
    static void sba(Cpu& c) { c.regs_.a = alu::sub(c.regs_.ccr, c.regs_.a, c.regs_.b); }
    // The result is discarded: A and B keep their values and only the flags change.
    static void cba(Cpu& c) { alu::sub(c.regs_.ccr, c.regs_.a, c.regs_.b); }
    static void aba(Cpu& c) { c.regs_.a = alu::add(c.regs_.ccr, c.regs_.a, c.regs_.b); }
    // The transfer goes through alu::logic so the flags reflect the copied value.
    static void tab(Cpu& c) { c.regs_.b = alu::logic(c.regs_.ccr, c.regs_.a); }
    static void tba(Cpu& c) { c.regs_.a = alu::logic(c.regs_.ccr, c.regs_.b); }
    template <Acc A> static void psh(Cpu& c) { push(c, acc<A>(c)); }
    template <Acc A> static void pul(Cpu& c) { acc<A>(c) = pull(c); }
    static void ins(Cpu& c) { ++c.regs_.sp; }
    static void des(Cpu& c) { --c.regs_.sp; }

    // X and Y forms.
    template <Wide W> static void inc16(Cpu& c) {
        const u16 r = static_cast<u16>(get<W>(c) + 1);
        set<W>(c, r);
        // Only kZ is handed to alu::put, computed from whether the wrapped result is 0, so
        // X=0xFFFF becomes 0 and sets it.
        alu::put(c.regs_.ccr, kZ, alu::bit(r == 0, kZ));
    }
    template <Wide W> static void dec16(Cpu& c) {
        const u16 r = static_cast<u16>(get<W>(c) - 1);
        set<W>(c, r);
        alu::put(c.regs_.ccr, kZ, alu::bit(r == 0, kZ));
    }
    // X or Y gets sp+1, the address of the last pushed byte; txs subtracts the 1 again, so TSX
    // followed by TXS leaves sp unchanged.
    template <Wide W> static void ts(Cpu& c) { set<W>(c, static_cast<u16>(c.regs_.sp + 1)); }
    template <Wide W> static void txs(Cpu& c) { c.regs_.sp = static_cast<u16>(get<W>(c) - 1); }
    template <Wide W> static void pshw(Cpu& c) { push16(c, get<W>(c)); }
    template <Wide W> static void pulw(Cpu& c) { set<W>(c, pull16(c)); }
    // B is added unsigned and the sum wraps; ccr is not touched.
    template <Wide W> static void ab(Cpu& c) { set<W>(c, static_cast<u16>(get<W>(c) + c.regs_.b)); }
    // d is saved first because set_d overwrites it before W receives the old value.
    template <Wide W> static void xgd(Cpu& c) {
        const u16 d = c.regs_.d();
        c.regs_.set_d(get<W>(c));
        set<W>(c, d);
    }
};

} // namespace hc11
