// The 68HC11 opcode map: one row per (prebyte, opcode), as in the chip's opcode tables.
#include "opcode_table.h"

#include "dispatch.h"
#include "exec.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace hc11 {
namespace {

using E = Exec;
// Short aliases keep each row of kRows on one line: A and B pick an accumulator, D, X, Y and S
// pick a 16-bit register, and the rest pick an addressing mode. Each row reads prebyte, opcode,
// mnemonic, mode, byte count (prebyte included), cycle count, then the handler instantiated for
// that row; BRSET DIR, for instance, is opcode, address, mask and offset, hence 4.
constexpr auto A = E::Acc::a;
constexpr auto B = E::Acc::b;
constexpr auto D = E::Wide::d;
constexpr auto X = E::Wide::x;
constexpr auto Y = E::Wide::y;
constexpr auto S = E::Wide::sp;
constexpr auto INH = Mode::inh;
constexpr auto IMM8 = Mode::imm8;
constexpr auto IMM16 = Mode::imm16;
constexpr auto DIR = Mode::dir;
constexpr auto EXT = Mode::ext;
constexpr auto INDX = Mode::indx;
constexpr auto INDY = Mode::indy;
constexpr auto REL = Mode::rel;
// The bit and branch-on-bit modes are separate Mode values, yet Exec::address resolves each one
// exactly like DIR, INDX or INDY.
constexpr auto BDIR = Mode::bit_dir;
constexpr auto BINDX = Mode::bit_indx;
constexpr auto BINDY = Mode::bit_indy;
constexpr auto BRDIR = Mode::brbit_dir;
constexpr auto BRINDX = Mode::brbit_indx;
constexpr auto BRINDY = Mode::brbit_indy;

// TEST ($00) runs only in special test mode, which this board never enters: it traps.
constexpr OpcodeRow kRows[] = {
    {0x00, 0x00, "TEST", INH, 1, 0, E::illegal},
    {0x00, 0x01, "NOP", INH, 1, 2, E::nop},
    {0x00, 0x02, "IDIV", INH, 1, 41, E::idiv},
    {0x00, 0x03, "FDIV", INH, 1, 41, E::fdiv},
    {0x00, 0x04, "LSRD", INH, 1, 3, E::lsrd},
    {0x00, 0x05, "ASLD", INH, 1, 3, E::asld},
    {0x00, 0x06, "TAP", INH, 1, 2, E::tap},
    {0x00, 0x07, "TPA", INH, 1, 2, E::tpa},
    {0x00, 0x08, "INX", INH, 1, 3, E::inc16<X>},
    {0x00, 0x09, "DEX", INH, 1, 3, E::dec16<X>},
    {0x00, 0x0A, "CLV", INH, 1, 2, E::set_flag<kV, false>},
    {0x00, 0x0B, "SEV", INH, 1, 2, E::set_flag<kV, true>},
    {0x00, 0x0C, "CLC", INH, 1, 2, E::set_flag<kC, false>},
    {0x00, 0x0D, "SEC", INH, 1, 2, E::set_flag<kC, true>},
    {0x00, 0x0E, "CLI", INH, 1, 2, E::cli},
    {0x00, 0x0F, "SEI", INH, 1, 2, E::set_flag<kI, true>},
    {0x00, 0x10, "SBA", INH, 1, 2, E::sba},
    {0x00, 0x11, "CBA", INH, 1, 2, E::cba},
    {0x00, 0x12, "BRSET", BRDIR, 4, 6, E::brbit<BRDIR, true>},
    {0x00, 0x13, "BRCLR", BRDIR, 4, 6, E::brbit<BRDIR, false>},
    {0x00, 0x14, "BSET", BDIR, 3, 6, E::bset<BDIR>},
    {0x00, 0x15, "BCLR", BDIR, 3, 6, E::bclr<BDIR>},
    {0x00, 0x16, "TAB", INH, 1, 2, E::tab},
    {0x00, 0x17, "TBA", INH, 1, 2, E::tba},
    {0x00, 0x19, "DAA", INH, 1, 2, E::daa},
    {0x00, 0x1B, "ABA", INH, 1, 2, E::aba},
    {0x00, 0x1C, "BSET", BINDX, 3, 7, E::bset<BINDX>},
    {0x00, 0x1D, "BCLR", BINDX, 3, 7, E::bclr<BINDX>},
    {0x00, 0x1E, "BRSET", BRINDX, 4, 7, E::brbit<BRINDX, true>},
    {0x00, 0x1F, "BRCLR", BRINDX, 4, 7, E::brbit<BRINDX, false>},
    {0x00, 0x20, "BRA", REL, 2, 3, E::branch<alu::always>},
    {0x00, 0x21, "BRN", REL, 2, 3, E::branch<alu::never>},
    {0x00, 0x22, "BHI", REL, 2, 3, E::branch<alu::hi>},
    {0x00, 0x23, "BLS", REL, 2, 3, E::branch<alu::ls>},
    {0x00, 0x24, "BCC", REL, 2, 3, E::branch<alu::cc>},
    {0x00, 0x25, "BCS", REL, 2, 3, E::branch<alu::cs>},
    {0x00, 0x26, "BNE", REL, 2, 3, E::branch<alu::ne>},
    {0x00, 0x27, "BEQ", REL, 2, 3, E::branch<alu::eq>},
    {0x00, 0x28, "BVC", REL, 2, 3, E::branch<alu::vc>},
    {0x00, 0x29, "BVS", REL, 2, 3, E::branch<alu::vs>},
    {0x00, 0x2A, "BPL", REL, 2, 3, E::branch<alu::pl>},
    {0x00, 0x2B, "BMI", REL, 2, 3, E::branch<alu::mi>},
    {0x00, 0x2C, "BGE", REL, 2, 3, E::branch<alu::ge>},
    {0x00, 0x2D, "BLT", REL, 2, 3, E::branch<alu::lt>},
    {0x00, 0x2E, "BGT", REL, 2, 3, E::branch<alu::gt>},
    {0x00, 0x2F, "BLE", REL, 2, 3, E::branch<alu::le>},
    {0x00, 0x30, "TSX", INH, 1, 3, E::ts<X>},
    {0x00, 0x31, "INS", INH, 1, 3, E::ins},
    {0x00, 0x32, "PULA", INH, 1, 4, E::pul<A>},
    {0x00, 0x33, "PULB", INH, 1, 4, E::pul<B>},
    {0x00, 0x34, "DES", INH, 1, 3, E::des},
    {0x00, 0x35, "TXS", INH, 1, 3, E::txs<X>},
    {0x00, 0x36, "PSHA", INH, 1, 3, E::psh<A>},
    {0x00, 0x37, "PSHB", INH, 1, 3, E::psh<B>},
    {0x00, 0x38, "PULX", INH, 1, 5, E::pulw<X>},
    {0x00, 0x39, "RTS", INH, 1, 5, E::rts},
    {0x00, 0x3A, "ABX", INH, 1, 3, E::ab<X>},
    {0x00, 0x3B, "RTI", INH, 1, 12, E::rti},
    {0x00, 0x3C, "PSHX", INH, 1, 4, E::pshw<X>},
    {0x00, 0x3D, "MUL", INH, 1, 10, E::mul},
    {0x00, 0x3E, "WAI", INH, 1, 14, E::wai},
    {0x00, 0x3F, "SWI", INH, 1, 14, E::swi},
    {0x00, 0x40, "NEGA", INH, 1, 2, E::unary_acc<A, alu::neg>},
    {0x00, 0x43, "COMA", INH, 1, 2, E::unary_acc<A, alu::com>},
    {0x00, 0x44, "LSRA", INH, 1, 2, E::unary_acc<A, alu::lsr>},
    {0x00, 0x46, "RORA", INH, 1, 2, E::unary_acc<A, alu::ror>},
    {0x00, 0x47, "ASRA", INH, 1, 2, E::unary_acc<A, alu::asr>},
    {0x00, 0x48, "ASLA", INH, 1, 2, E::unary_acc<A, alu::asl>},
    {0x00, 0x49, "ROLA", INH, 1, 2, E::unary_acc<A, alu::rol>},
    {0x00, 0x4A, "DECA", INH, 1, 2, E::unary_acc<A, alu::dec>},
    {0x00, 0x4C, "INCA", INH, 1, 2, E::unary_acc<A, alu::inc>},
    {0x00, 0x4D, "TSTA", INH, 1, 2, E::unary_acc<A, alu::tst>},
    {0x00, 0x4F, "CLRA", INH, 1, 2, E::unary_acc<A, alu::clr>},
    {0x00, 0x50, "NEGB", INH, 1, 2, E::unary_acc<B, alu::neg>},
    {0x00, 0x53, "COMB", INH, 1, 2, E::unary_acc<B, alu::com>},
    {0x00, 0x54, "LSRB", INH, 1, 2, E::unary_acc<B, alu::lsr>},
    {0x00, 0x56, "RORB", INH, 1, 2, E::unary_acc<B, alu::ror>},
    {0x00, 0x57, "ASRB", INH, 1, 2, E::unary_acc<B, alu::asr>},
    {0x00, 0x58, "ASLB", INH, 1, 2, E::unary_acc<B, alu::asl>},
    {0x00, 0x59, "ROLB", INH, 1, 2, E::unary_acc<B, alu::rol>},
    {0x00, 0x5A, "DECB", INH, 1, 2, E::unary_acc<B, alu::dec>},
    {0x00, 0x5C, "INCB", INH, 1, 2, E::unary_acc<B, alu::inc>},
    {0x00, 0x5D, "TSTB", INH, 1, 2, E::unary_acc<B, alu::tst>},
    {0x00, 0x5F, "CLRB", INH, 1, 2, E::unary_acc<B, alu::clr>},
    {0x00, 0x60, "NEG", INDX, 2, 6, E::unary_mem<INDX, alu::neg>},
    {0x00, 0x63, "COM", INDX, 2, 6, E::unary_mem<INDX, alu::com>},
    {0x00, 0x64, "LSR", INDX, 2, 6, E::unary_mem<INDX, alu::lsr>},
    {0x00, 0x66, "ROR", INDX, 2, 6, E::unary_mem<INDX, alu::ror>},
    {0x00, 0x67, "ASR", INDX, 2, 6, E::unary_mem<INDX, alu::asr>},
    {0x00, 0x68, "ASL", INDX, 2, 6, E::unary_mem<INDX, alu::asl>},
    {0x00, 0x69, "ROL", INDX, 2, 6, E::unary_mem<INDX, alu::rol>},
    {0x00, 0x6A, "DEC", INDX, 2, 6, E::unary_mem<INDX, alu::dec>},
    {0x00, 0x6C, "INC", INDX, 2, 6, E::unary_mem<INDX, alu::inc>},
    {0x00, 0x6D, "TST", INDX, 2, 6, E::tst_mem<INDX>},
    {0x00, 0x6E, "JMP", INDX, 2, 3, E::jmp<INDX>},
    {0x00, 0x6F, "CLR", INDX, 2, 6, E::clr_mem<INDX>},
    {0x00, 0x70, "NEG", EXT, 3, 6, E::unary_mem<EXT, alu::neg>},
    {0x00, 0x73, "COM", EXT, 3, 6, E::unary_mem<EXT, alu::com>},
    {0x00, 0x74, "LSR", EXT, 3, 6, E::unary_mem<EXT, alu::lsr>},
    {0x00, 0x76, "ROR", EXT, 3, 6, E::unary_mem<EXT, alu::ror>},
    {0x00, 0x77, "ASR", EXT, 3, 6, E::unary_mem<EXT, alu::asr>},
    {0x00, 0x78, "ASL", EXT, 3, 6, E::unary_mem<EXT, alu::asl>},
    {0x00, 0x79, "ROL", EXT, 3, 6, E::unary_mem<EXT, alu::rol>},
    {0x00, 0x7A, "DEC", EXT, 3, 6, E::unary_mem<EXT, alu::dec>},
    {0x00, 0x7C, "INC", EXT, 3, 6, E::unary_mem<EXT, alu::inc>},
    {0x00, 0x7D, "TST", EXT, 3, 6, E::tst_mem<EXT>},
    {0x00, 0x7E, "JMP", EXT, 3, 3, E::jmp<EXT>},
    {0x00, 0x7F, "CLR", EXT, 3, 6, E::clr_mem<EXT>},
    {0x00, 0x80, "SUBA", IMM8, 2, 2, E::op8<IMM8, A, alu::sub>},
    {0x00, 0x81, "CMPA", IMM8, 2, 2, E::test8<IMM8, A, alu::sub>},
    {0x00, 0x82, "SBCA", IMM8, 2, 2, E::op8<IMM8, A, alu::sbc>},
    {0x00, 0x83, "SUBD", IMM16, 3, 4, E::subd<IMM16>},
    {0x00, 0x84, "ANDA", IMM8, 2, 2, E::op8<IMM8, A, alu::and_>},
    {0x00, 0x85, "BITA", IMM8, 2, 2, E::test8<IMM8, A, alu::and_>},
    {0x00, 0x86, "LDAA", IMM8, 2, 2, E::op8<IMM8, A, alu::load>},
    {0x00, 0x88, "EORA", IMM8, 2, 2, E::op8<IMM8, A, alu::eor>},
    {0x00, 0x89, "ADCA", IMM8, 2, 2, E::op8<IMM8, A, alu::adc>},
    {0x00, 0x8A, "ORAA", IMM8, 2, 2, E::op8<IMM8, A, alu::ora>},
    {0x00, 0x8B, "ADDA", IMM8, 2, 2, E::op8<IMM8, A, alu::add>},
    {0x00, 0x8C, "CPX", IMM16, 3, 4, E::cmp16<IMM16, X>},
    {0x00, 0x8D, "BSR", REL, 2, 6, E::bsr},
    {0x00, 0x8E, "LDS", IMM16, 3, 3, E::ld16<IMM16, S>},
    {0x00, 0x8F, "XGDX", INH, 1, 3, E::xgd<X>},
    {0x00, 0x90, "SUBA", DIR, 2, 3, E::op8<DIR, A, alu::sub>},
    {0x00, 0x91, "CMPA", DIR, 2, 3, E::test8<DIR, A, alu::sub>},
    {0x00, 0x92, "SBCA", DIR, 2, 3, E::op8<DIR, A, alu::sbc>},
    {0x00, 0x93, "SUBD", DIR, 2, 5, E::subd<DIR>},
    {0x00, 0x94, "ANDA", DIR, 2, 3, E::op8<DIR, A, alu::and_>},
    {0x00, 0x95, "BITA", DIR, 2, 3, E::test8<DIR, A, alu::and_>},
    {0x00, 0x96, "LDAA", DIR, 2, 3, E::op8<DIR, A, alu::load>},
    {0x00, 0x97, "STAA", DIR, 2, 3, E::st8<DIR, A>},
    {0x00, 0x98, "EORA", DIR, 2, 3, E::op8<DIR, A, alu::eor>},
    {0x00, 0x99, "ADCA", DIR, 2, 3, E::op8<DIR, A, alu::adc>},
    {0x00, 0x9A, "ORAA", DIR, 2, 3, E::op8<DIR, A, alu::ora>},
    {0x00, 0x9B, "ADDA", DIR, 2, 3, E::op8<DIR, A, alu::add>},
    {0x00, 0x9C, "CPX", DIR, 2, 5, E::cmp16<DIR, X>},
    {0x00, 0x9D, "JSR", DIR, 2, 5, E::jsr<DIR>},
    {0x00, 0x9E, "LDS", DIR, 2, 4, E::ld16<DIR, S>},
    {0x00, 0x9F, "STS", DIR, 2, 4, E::st16<DIR, S>},
    {0x00, 0xA0, "SUBA", INDX, 2, 4, E::op8<INDX, A, alu::sub>},
    {0x00, 0xA1, "CMPA", INDX, 2, 4, E::test8<INDX, A, alu::sub>},
    {0x00, 0xA2, "SBCA", INDX, 2, 4, E::op8<INDX, A, alu::sbc>},
    {0x00, 0xA3, "SUBD", INDX, 2, 6, E::subd<INDX>},
    {0x00, 0xA4, "ANDA", INDX, 2, 4, E::op8<INDX, A, alu::and_>},
    {0x00, 0xA5, "BITA", INDX, 2, 4, E::test8<INDX, A, alu::and_>},
    {0x00, 0xA6, "LDAA", INDX, 2, 4, E::op8<INDX, A, alu::load>},
    {0x00, 0xA7, "STAA", INDX, 2, 4, E::st8<INDX, A>},
    {0x00, 0xA8, "EORA", INDX, 2, 4, E::op8<INDX, A, alu::eor>},
    {0x00, 0xA9, "ADCA", INDX, 2, 4, E::op8<INDX, A, alu::adc>},
    {0x00, 0xAA, "ORAA", INDX, 2, 4, E::op8<INDX, A, alu::ora>},
    {0x00, 0xAB, "ADDA", INDX, 2, 4, E::op8<INDX, A, alu::add>},
    {0x00, 0xAC, "CPX", INDX, 2, 6, E::cmp16<INDX, X>},
    {0x00, 0xAD, "JSR", INDX, 2, 6, E::jsr<INDX>},
    {0x00, 0xAE, "LDS", INDX, 2, 5, E::ld16<INDX, S>},
    {0x00, 0xAF, "STS", INDX, 2, 5, E::st16<INDX, S>},
    {0x00, 0xB0, "SUBA", EXT, 3, 4, E::op8<EXT, A, alu::sub>},
    {0x00, 0xB1, "CMPA", EXT, 3, 4, E::test8<EXT, A, alu::sub>},
    {0x00, 0xB2, "SBCA", EXT, 3, 4, E::op8<EXT, A, alu::sbc>},
    {0x00, 0xB3, "SUBD", EXT, 3, 6, E::subd<EXT>},
    {0x00, 0xB4, "ANDA", EXT, 3, 4, E::op8<EXT, A, alu::and_>},
    {0x00, 0xB5, "BITA", EXT, 3, 4, E::test8<EXT, A, alu::and_>},
    {0x00, 0xB6, "LDAA", EXT, 3, 4, E::op8<EXT, A, alu::load>},
    {0x00, 0xB7, "STAA", EXT, 3, 4, E::st8<EXT, A>},
    {0x00, 0xB8, "EORA", EXT, 3, 4, E::op8<EXT, A, alu::eor>},
    {0x00, 0xB9, "ADCA", EXT, 3, 4, E::op8<EXT, A, alu::adc>},
    {0x00, 0xBA, "ORAA", EXT, 3, 4, E::op8<EXT, A, alu::ora>},
    {0x00, 0xBB, "ADDA", EXT, 3, 4, E::op8<EXT, A, alu::add>},
    {0x00, 0xBC, "CPX", EXT, 3, 6, E::cmp16<EXT, X>},
    {0x00, 0xBD, "JSR", EXT, 3, 6, E::jsr<EXT>},
    {0x00, 0xBE, "LDS", EXT, 3, 5, E::ld16<EXT, S>},
    {0x00, 0xBF, "STS", EXT, 3, 5, E::st16<EXT, S>},
    {0x00, 0xC0, "SUBB", IMM8, 2, 2, E::op8<IMM8, B, alu::sub>},
    {0x00, 0xC1, "CMPB", IMM8, 2, 2, E::test8<IMM8, B, alu::sub>},
    {0x00, 0xC2, "SBCB", IMM8, 2, 2, E::op8<IMM8, B, alu::sbc>},
    {0x00, 0xC3, "ADDD", IMM16, 3, 4, E::addd<IMM16>},
    {0x00, 0xC4, "ANDB", IMM8, 2, 2, E::op8<IMM8, B, alu::and_>},
    {0x00, 0xC5, "BITB", IMM8, 2, 2, E::test8<IMM8, B, alu::and_>},
    {0x00, 0xC6, "LDAB", IMM8, 2, 2, E::op8<IMM8, B, alu::load>},
    {0x00, 0xC8, "EORB", IMM8, 2, 2, E::op8<IMM8, B, alu::eor>},
    {0x00, 0xC9, "ADCB", IMM8, 2, 2, E::op8<IMM8, B, alu::adc>},
    {0x00, 0xCA, "ORAB", IMM8, 2, 2, E::op8<IMM8, B, alu::ora>},
    {0x00, 0xCB, "ADDB", IMM8, 2, 2, E::op8<IMM8, B, alu::add>},
    {0x00, 0xCC, "LDD", IMM16, 3, 3, E::ld16<IMM16, D>},
    {0x00, 0xCE, "LDX", IMM16, 3, 3, E::ld16<IMM16, X>},
    {0x00, 0xCF, "STOP", INH, 1, 2, E::stop},
    {0x00, 0xD0, "SUBB", DIR, 2, 3, E::op8<DIR, B, alu::sub>},
    {0x00, 0xD1, "CMPB", DIR, 2, 3, E::test8<DIR, B, alu::sub>},
    {0x00, 0xD2, "SBCB", DIR, 2, 3, E::op8<DIR, B, alu::sbc>},
    {0x00, 0xD3, "ADDD", DIR, 2, 5, E::addd<DIR>},
    {0x00, 0xD4, "ANDB", DIR, 2, 3, E::op8<DIR, B, alu::and_>},
    {0x00, 0xD5, "BITB", DIR, 2, 3, E::test8<DIR, B, alu::and_>},
    {0x00, 0xD6, "LDAB", DIR, 2, 3, E::op8<DIR, B, alu::load>},
    {0x00, 0xD7, "STAB", DIR, 2, 3, E::st8<DIR, B>},
    {0x00, 0xD8, "EORB", DIR, 2, 3, E::op8<DIR, B, alu::eor>},
    {0x00, 0xD9, "ADCB", DIR, 2, 3, E::op8<DIR, B, alu::adc>},
    {0x00, 0xDA, "ORAB", DIR, 2, 3, E::op8<DIR, B, alu::ora>},
    {0x00, 0xDB, "ADDB", DIR, 2, 3, E::op8<DIR, B, alu::add>},
    {0x00, 0xDC, "LDD", DIR, 2, 4, E::ld16<DIR, D>},
    {0x00, 0xDD, "STD", DIR, 2, 4, E::st16<DIR, D>},
    {0x00, 0xDE, "LDX", DIR, 2, 4, E::ld16<DIR, X>},
    {0x00, 0xDF, "STX", DIR, 2, 4, E::st16<DIR, X>},
    {0x00, 0xE0, "SUBB", INDX, 2, 4, E::op8<INDX, B, alu::sub>},
    {0x00, 0xE1, "CMPB", INDX, 2, 4, E::test8<INDX, B, alu::sub>},
    {0x00, 0xE2, "SBCB", INDX, 2, 4, E::op8<INDX, B, alu::sbc>},
    {0x00, 0xE3, "ADDD", INDX, 2, 6, E::addd<INDX>},
    {0x00, 0xE4, "ANDB", INDX, 2, 4, E::op8<INDX, B, alu::and_>},
    {0x00, 0xE5, "BITB", INDX, 2, 4, E::test8<INDX, B, alu::and_>},
    {0x00, 0xE6, "LDAB", INDX, 2, 4, E::op8<INDX, B, alu::load>},
    {0x00, 0xE7, "STAB", INDX, 2, 4, E::st8<INDX, B>},
    {0x00, 0xE8, "EORB", INDX, 2, 4, E::op8<INDX, B, alu::eor>},
    {0x00, 0xE9, "ADCB", INDX, 2, 4, E::op8<INDX, B, alu::adc>},
    {0x00, 0xEA, "ORAB", INDX, 2, 4, E::op8<INDX, B, alu::ora>},
    {0x00, 0xEB, "ADDB", INDX, 2, 4, E::op8<INDX, B, alu::add>},
    {0x00, 0xEC, "LDD", INDX, 2, 5, E::ld16<INDX, D>},
    {0x00, 0xED, "STD", INDX, 2, 5, E::st16<INDX, D>},
    {0x00, 0xEE, "LDX", INDX, 2, 5, E::ld16<INDX, X>},
    {0x00, 0xEF, "STX", INDX, 2, 5, E::st16<INDX, X>},
    {0x00, 0xF0, "SUBB", EXT, 3, 4, E::op8<EXT, B, alu::sub>},
    {0x00, 0xF1, "CMPB", EXT, 3, 4, E::test8<EXT, B, alu::sub>},
    {0x00, 0xF2, "SBCB", EXT, 3, 4, E::op8<EXT, B, alu::sbc>},
    {0x00, 0xF3, "ADDD", EXT, 3, 6, E::addd<EXT>},
    {0x00, 0xF4, "ANDB", EXT, 3, 4, E::op8<EXT, B, alu::and_>},
    {0x00, 0xF5, "BITB", EXT, 3, 4, E::test8<EXT, B, alu::and_>},
    {0x00, 0xF6, "LDAB", EXT, 3, 4, E::op8<EXT, B, alu::load>},
    {0x00, 0xF7, "STAB", EXT, 3, 4, E::st8<EXT, B>},
    {0x00, 0xF8, "EORB", EXT, 3, 4, E::op8<EXT, B, alu::eor>},
    {0x00, 0xF9, "ADCB", EXT, 3, 4, E::op8<EXT, B, alu::adc>},
    {0x00, 0xFA, "ORAB", EXT, 3, 4, E::op8<EXT, B, alu::ora>},
    {0x00, 0xFB, "ADDB", EXT, 3, 4, E::op8<EXT, B, alu::add>},
    {0x00, 0xFC, "LDD", EXT, 3, 5, E::ld16<EXT, D>},
    {0x00, 0xFD, "STD", EXT, 3, 5, E::st16<EXT, D>},
    {0x00, 0xFE, "LDX", EXT, 3, 5, E::ld16<EXT, X>},
    {0x00, 0xFF, "STX", EXT, 3, 5, E::st16<EXT, X>},
    {0x18, 0x08, "INY", INH, 2, 4, E::inc16<Y>},
    {0x18, 0x09, "DEY", INH, 2, 4, E::dec16<Y>},
    {0x18, 0x1C, "BSET", BINDY, 4, 8, E::bset<BINDY>},
    {0x18, 0x1D, "BCLR", BINDY, 4, 8, E::bclr<BINDY>},
    {0x18, 0x1E, "BRSET", BRINDY, 5, 8, E::brbit<BRINDY, true>},
    {0x18, 0x1F, "BRCLR", BRINDY, 5, 8, E::brbit<BRINDY, false>},
    {0x18, 0x30, "TSY", INH, 2, 4, E::ts<Y>},
    {0x18, 0x35, "TYS", INH, 2, 4, E::txs<Y>},
    {0x18, 0x38, "PULY", INH, 2, 6, E::pulw<Y>},
    {0x18, 0x3A, "ABY", INH, 2, 4, E::ab<Y>},
    {0x18, 0x3C, "PSHY", INH, 2, 5, E::pshw<Y>},
    {0x18, 0x60, "NEG", INDY, 3, 7, E::unary_mem<INDY, alu::neg>},
    {0x18, 0x63, "COM", INDY, 3, 7, E::unary_mem<INDY, alu::com>},
    {0x18, 0x64, "LSR", INDY, 3, 7, E::unary_mem<INDY, alu::lsr>},
    {0x18, 0x66, "ROR", INDY, 3, 7, E::unary_mem<INDY, alu::ror>},
    {0x18, 0x67, "ASR", INDY, 3, 7, E::unary_mem<INDY, alu::asr>},
    {0x18, 0x68, "ASL", INDY, 3, 7, E::unary_mem<INDY, alu::asl>},
    {0x18, 0x69, "ROL", INDY, 3, 7, E::unary_mem<INDY, alu::rol>},
    {0x18, 0x6A, "DEC", INDY, 3, 7, E::unary_mem<INDY, alu::dec>},
    {0x18, 0x6C, "INC", INDY, 3, 7, E::unary_mem<INDY, alu::inc>},
    {0x18, 0x6D, "TST", INDY, 3, 7, E::tst_mem<INDY>},
    {0x18, 0x6E, "JMP", INDY, 3, 4, E::jmp<INDY>},
    {0x18, 0x6F, "CLR", INDY, 3, 7, E::clr_mem<INDY>},
    {0x18, 0x8C, "CPY", IMM16, 4, 5, E::cmp16<IMM16, Y>},
    {0x18, 0x8F, "XGDY", INH, 2, 4, E::xgd<Y>},
    {0x18, 0x9C, "CPY", DIR, 3, 6, E::cmp16<DIR, Y>},
    {0x18, 0xA0, "SUBA", INDY, 3, 5, E::op8<INDY, A, alu::sub>},
    {0x18, 0xA1, "CMPA", INDY, 3, 5, E::test8<INDY, A, alu::sub>},
    {0x18, 0xA2, "SBCA", INDY, 3, 5, E::op8<INDY, A, alu::sbc>},
    {0x18, 0xA3, "SUBD", INDY, 3, 7, E::subd<INDY>},
    {0x18, 0xA4, "ANDA", INDY, 3, 5, E::op8<INDY, A, alu::and_>},
    {0x18, 0xA5, "BITA", INDY, 3, 5, E::test8<INDY, A, alu::and_>},
    {0x18, 0xA6, "LDAA", INDY, 3, 5, E::op8<INDY, A, alu::load>},
    {0x18, 0xA7, "STAA", INDY, 3, 5, E::st8<INDY, A>},
    {0x18, 0xA8, "EORA", INDY, 3, 5, E::op8<INDY, A, alu::eor>},
    {0x18, 0xA9, "ADCA", INDY, 3, 5, E::op8<INDY, A, alu::adc>},
    {0x18, 0xAA, "ORAA", INDY, 3, 5, E::op8<INDY, A, alu::ora>},
    {0x18, 0xAB, "ADDA", INDY, 3, 5, E::op8<INDY, A, alu::add>},
    {0x18, 0xAC, "CPY", INDY, 3, 7, E::cmp16<INDY, Y>},
    {0x18, 0xAD, "JSR", INDY, 3, 7, E::jsr<INDY>},
    {0x18, 0xAE, "LDS", INDY, 3, 6, E::ld16<INDY, S>},
    {0x18, 0xAF, "STS", INDY, 3, 6, E::st16<INDY, S>},
    {0x18, 0xBC, "CPY", EXT, 4, 7, E::cmp16<EXT, Y>},
    {0x18, 0xCE, "LDY", IMM16, 4, 4, E::ld16<IMM16, Y>},
    {0x18, 0xDE, "LDY", DIR, 3, 5, E::ld16<DIR, Y>},
    {0x18, 0xDF, "STY", DIR, 3, 5, E::st16<DIR, Y>},
    {0x18, 0xE0, "SUBB", INDY, 3, 5, E::op8<INDY, B, alu::sub>},
    {0x18, 0xE1, "CMPB", INDY, 3, 5, E::test8<INDY, B, alu::sub>},
    {0x18, 0xE2, "SBCB", INDY, 3, 5, E::op8<INDY, B, alu::sbc>},
    {0x18, 0xE3, "ADDD", INDY, 3, 7, E::addd<INDY>},
    {0x18, 0xE4, "ANDB", INDY, 3, 5, E::op8<INDY, B, alu::and_>},
    {0x18, 0xE5, "BITB", INDY, 3, 5, E::test8<INDY, B, alu::and_>},
    {0x18, 0xE6, "LDAB", INDY, 3, 5, E::op8<INDY, B, alu::load>},
    {0x18, 0xE7, "STAB", INDY, 3, 5, E::st8<INDY, B>},
    {0x18, 0xE8, "EORB", INDY, 3, 5, E::op8<INDY, B, alu::eor>},
    {0x18, 0xE9, "ADCB", INDY, 3, 5, E::op8<INDY, B, alu::adc>},
    {0x18, 0xEA, "ORAB", INDY, 3, 5, E::op8<INDY, B, alu::ora>},
    {0x18, 0xEB, "ADDB", INDY, 3, 5, E::op8<INDY, B, alu::add>},
    {0x18, 0xEC, "LDD", INDY, 3, 6, E::ld16<INDY, D>},
    {0x18, 0xED, "STD", INDY, 3, 6, E::st16<INDY, D>},
    {0x18, 0xEE, "LDY", INDY, 3, 6, E::ld16<INDY, Y>},
    {0x18, 0xEF, "STY", INDY, 3, 6, E::st16<INDY, Y>},
    {0x18, 0xFE, "LDY", EXT, 4, 6, E::ld16<EXT, Y>},
    {0x18, 0xFF, "STY", EXT, 4, 6, E::st16<EXT, Y>},
    {0x1A, 0x83, "CPD", IMM16, 4, 5, E::cmp16<IMM16, D>},
    {0x1A, 0x93, "CPD", DIR, 3, 6, E::cmp16<DIR, D>},
    {0x1A, 0xA3, "CPD", INDX, 3, 7, E::cmp16<INDX, D>},
    {0x1A, 0xAC, "CPY", INDX, 3, 7, E::cmp16<INDX, Y>},
    {0x1A, 0xB3, "CPD", EXT, 4, 7, E::cmp16<EXT, D>},
    {0x1A, 0xEE, "LDY", INDX, 3, 6, E::ld16<INDX, Y>},
    {0x1A, 0xEF, "STY", INDX, 3, 6, E::st16<INDX, Y>},
    {0xCD, 0xA3, "CPD", INDY, 3, 7, E::cmp16<INDY, D>},
    {0xCD, 0xAC, "CPX", INDY, 3, 7, E::cmp16<INDY, X>},
    {0xCD, 0xEE, "LDX", INDY, 3, 6, E::ld16<INDY, X>},
    {0xCD, 0xEF, "STX", INDY, 3, 6, E::st16<INDY, X>},
};

// Maps a prebyte to its page in kIndex and in the dispatch table: 0 is the unprefixed page, and
// 0x18, 0x1A and 0xCD get pages 1 to 3, the same numbers build_dispatch stores in the prebyte
// slots. Any other value gives -1. find_opcode checks for it, but kIndex and build_dispatch index
// with the result unchecked, so every row's prebyte must be one of these four.
constexpr int page_index(std::uint8_t prebyte) {
    switch (prebyte) {
    case 0x00:
        return 0;
    case 0x18:
        return 1;
    case 0x1A:
        return 2;
    case 0xCD:
        return 3;
    default:
        return -1;
    }
}

// Row index per (page, opcode), -1 where undefined.
constexpr auto kIndex = [] {
    // short holds both the -1 marker and every row number up to 307, which an 8-bit type could
    // not.
    std::array<std::array<short, 256>, 4> index{};
    for (auto& page : index)
        page.fill(-1);
    // Rows are written in table order, so if two rows ever shared a page and opcode, the later one
    // would win.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        index[page_index(kRows[i].prebyte)][kRows[i].opcode] = static_cast<short>(i);
    return index;
}();

// The cycles charged for the step that executes a row. WAI ($3E) stacks the frame in its
// own step; the vector fetch comes with the wake-up.
constexpr unsigned step_cycles(std::uint8_t prebyte, std::uint8_t opcode, unsigned cycles) {
    // Only WAI on the unprefixed page is adjusted: its row's 14 is reduced by kVectorFetchCycles,
    // and every other row returns its listed count. The row itself keeps the full figure, so
    // opcode_map and find_opcode report 14 while the executor charges the reduced amount.
    return prebyte == 0 && opcode == 0x3E ? cycles - kVectorFetchCycles : cycles;
}

// One executor per row, the handler inlined and the cycles a constant.
template <std::size_t I> unsigned execute(Cpu& c) {
    constexpr Handler handler = kRows[I].handler;
    constexpr unsigned cycles = step_cycles(kRows[I].prebyte, kRows[I].opcode, kRows[I].cycles);
    // The count is fixed per row, so the charge is the same whether a branch or BRSET/BRCLR takes
    // its jump or not.
    handler(c);
    return cycles;
}

// Fills every slot that has no usable row. It runs the same illegal-opcode handler as the TEST row
// but charges kInterruptCycles, so TEST's 0 in the table is never charged.
unsigned trap(Cpu& c) {
    E::illegal(c);
    return kInterruptCycles;
}

// Expands the index pack into one execute<I> per row, so element i of the result runs kRows[i],
// and the array size comes from the pack.
template <std::size_t... I>
constexpr std::array<Executor, sizeof...(I)> executors(std::index_sequence<I...>) {
    return {&execute<I>...};
}

// TEST and every undefined opcode take the illegal-opcode trap.
constexpr DispatchTable build_dispatch() {
    // Kept constexpr so the executor addresses are compile-time constants that can go into the
    // constant table below.
    constexpr auto row_executors = executors(std::make_index_sequence<std::size(kRows)>());
    // Each Dispatch pairs an executor with a page number. Row entries carry 0, and only the
    // prebyte slots set below carry a page, with no executor.
    DispatchTable table{};
    // All four pages start full of trap, so an unused opcode after a prebyte traps just as one on
    // the unprefixed page does.
    for (auto& page : table)
        page.fill(Dispatch{&trap, 0});
    // TEST is recognised by its mnemonic, not its position, so its slot keeps trap while its row
    // stays visible through opcode_map and find_opcode.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (std::string_view(kRows[i].mnemonic) != "TEST")
            table[page_index(kRows[i].prebyte)][kRows[i].opcode] = Dispatch{row_executors[i], 0};
    // Prebyte slots exist only on page 0, each a null executor with the page page_index gives for
    // that prebyte. kRows has no page-0 row at 0x18, 0x1A or 0xCD, so nothing is overwritten, and
    // find_opcode(0, 0x18) returns null. A prebyte seen on a prefixed page, such as 0x18 after
    // 0x18, stays a trap.
    table[0][0x18] = Dispatch{nullptr, 1};
    table[0][0x1A] = Dispatch{nullptr, 2};
    table[0][0xCD] = Dispatch{nullptr, 3};
    return table;
}

// Guards the row count: adding or removing a row means updating this number, which also sets how
// many execute<I> instances executors creates.
static_assert(std::size(kRows) == 308);

} // namespace

// constinit forces constant initialisation, so the table is complete before any dynamic
// initialiser in any file runs.
constinit const DispatchTable kDispatch = build_dispatch();

// Every row in table order, including TEST: unprefixed opcodes ascending, then the 0x18, 0x1A and
// 0xCD pages.
std::span<const OpcodeRow> opcode_map() {
    return kRows;
}

// Looks a row up in two steps, page first and then opcode. An unknown prebyte or an opcode without
// a row gives null, while TEST is returned even though its dispatch slot traps. find_opcode(0x18,
// 0x08) resolves page 1 and returns the INY row.
const OpcodeRow* find_opcode(std::uint8_t prebyte, std::uint8_t opcode) {
    const int page = page_index(prebyte);
    if (page < 0)
        return nullptr;
    // A non-negative entry indexes kRows directly; -1 means no row.
    const short i = kIndex[page][opcode];
    return i < 0 ? nullptr : &kRows[i];
}

} // namespace hc11
