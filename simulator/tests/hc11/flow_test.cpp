// Branches, jumps, subroutines, bit instructions, the stack and the CCR transfers.
#include "program_case.h"

#include <cstdio>

namespace hc11::test {
namespace {

// One branch check: the mnemonic, the CCR value TAP loads before it, and whether the branch must
// be taken.
struct BranchCase {
    const char* mnemonic;
    // Only the low four bits are used: N $08, Z $04, V $02, C $01; for example $0A sets N and V.
    std::uint8_t ccr; // NZVC as loaded by TAP
    bool taken;
};

// Each condition appears both taken and not taken, and the signed ones cover N equal and unequal
// to V: BGE is taken with $0A or $00 and not with $08 or $02, and BGT also needs Z clear, so $04
// is not taken.
const BranchCase kBranches[] = {
    {"bra", 0x00, true},  {"brn", 0x0F, false}, {"bhi", 0x00, true},  {"bhi", 0x01, false},
    {"bhi", 0x04, false}, {"bls", 0x01, true},  {"bls", 0x04, true},  {"bls", 0x00, false},
    {"bcc", 0x0E, true},  {"bcc", 0x01, false}, {"bcs", 0x01, true},  {"bcs", 0x0E, false},
    {"bne", 0x0B, true},  {"bne", 0x04, false}, {"beq", 0x04, true},  {"beq", 0x0B, false},
    {"bvc", 0x0D, true},  {"bvc", 0x02, false}, {"bvs", 0x02, true},  {"bvs", 0x0D, false},
    {"bpl", 0x07, true},  {"bpl", 0x08, false}, {"bmi", 0x08, true},  {"bmi", 0x07, false},
    {"bge", 0x0A, true},  {"bge", 0x00, true},  {"bge", 0x08, false}, {"bge", 0x02, false},
    {"blt", 0x08, true},  {"blt", 0x02, true},  {"blt", 0x0A, false}, {"blt", 0x00, false},
    {"bgt", 0x00, true},  {"bgt", 0x0A, true},  {"bgt", 0x04, false}, {"bgt", 0x08, false},
    {"ble", 0x04, true},  {"ble", 0x02, true},  {"ble", 0x00, false}, {"ble", 0x0A, false},
};

class Branch : public ::testing::TestWithParam<BranchCase> {};

TEST_P(Branch, FollowsTheConditionCodes) {
    const BranchCase& c = GetParam();
    // 160 bytes hold the fixed text with any of these mnemonics and the two hex digits.
    char code[160];
    // B ends as 2 when the branch goes to yes and as 1 when it falls through to ldab #$01.
    std::snprintf(code, sizeof code,
                  "ldaa #$%02X\ntap\n%s yes\nldab #$01\nbra done\nyes: ldab #$02", c.ccr,
                  c.mnemonic);
    const ProgramCase program{c.mnemonic, code, {.b = static_cast<std::uint8_t>(c.taken ? 2 : 1)}};
    // An empty result from run_case counts as the pass; on failure the program's source is
    // printed.
    EXPECT_EQ(run_case(program), "") << program_source(program);
}

// Test names must be unique, so they join mnemonic, CCR in decimal and outcome, e.g. bge_10_taken;
// no mnemonic appears twice with the same CCR.
INSTANTIATE_TEST_SUITE_P(Conditions, Branch, ::testing::ValuesIn(kBranches),
                         [](const ::testing::TestParamInfo<BranchCase>& info) {
                             return std::string(info.param.mnemonic) + "_" +
                                    std::to_string(info.param.ccr) +
                                    (info.param.taken ? "_taken" : "_not_taken");
                         });

// Return addresses follow the sizes: BSR is two bytes, so $C002 is stacked high byte at $01FE; JSR
// extended is three, giving $C003; LDX #sub plus JSR 0,X gives $C005; LDY #sub-4 (four bytes) plus
// JSR 4,Y (three) gives $C007. In the compare case $FE is -2, so BLT is taken, but unsigned $FE is
// above 1, so BLS falls through to ldab #$07. The direct JSR is written as fcb $9D,$50, with its
// subroutine placed at $0050 by the extra source.
const ProgramCase kFlow[] = {
    {"backward branch loop", "ldab #3\nloop: decb\nbne loop", {.b = 0x00, .flags = "Z"}},
    {"signed and unsigned compare",
     "ldaa #$FE\ncmpa #$01\nblt yes\nbra done\nyes: bls done\nldab #$07",
     {.b = 0x07}},
    {"bsr and rts",
     "bsr sub\nldaa #$01\nbra done\nsub: ldab #$02\nrts",
     {.a = 0x01, .b = 0x02, .sp = 0x01FF, .memory = {{0x01FE, 0xC0}, {0x01FF, 0x02}}}},
    {"jsr extended",
     "jsr sub\nldaa #$01\nbra done\nsub: ldab #$02\nrts",
     {.a = 0x01, .b = 0x02, .sp = 0x01FF, .memory = {{0x01FE, 0xC0}, {0x01FF, 0x03}}}},
    {"jsr direct",
     "fcb $9D,$50\nldaa #$01\nbra done",
     {.a = 0x01, .b = 0x05},
     "org $0050\nldab #$05\nrts"},
    {"jsr indexed x",
     "ldx #sub\njsr 0,x\nldaa #$01\nbra done\nsub: ldab #$02\nrts",
     {.a = 0x01, .b = 0x02, .memory = {{0x01FE, 0xC0}, {0x01FF, 0x05}}}},
    {"jsr indexed y",
     "ldy #sub-4\njsr 4,y\nldaa #$01\nbra done\nsub: ldab #$02\nrts",
     {.a = 0x01, .b = 0x02, .memory = {{0x01FE, 0xC0}, {0x01FF, 0x07}}}},
    {"jmp extended", "jmp there\nldab #$01\nthere: ldaa #$02", {.a = 0x02, .b = 0x00}},
    {"jmp indexed x", "ldx #there\njmp 0,x\nldab #$01\nthere: ldaa #$02", {.a = 0x02, .b = 0x00}},
    {"jmp indexed y", "ldy #there-2\njmp 2,y\nldab #$01\nthere: ldaa #$02", {.a = 0x02, .b = 0x00}},
};
INSTANTIATE_TEST_SUITE_P(Flow, ProgramTest, ::testing::ValuesIn(kFlow), case_name);

// Flags are given by letter, upper case set and lower case clear, e.g. Nzv. BCLR $81 on $F3 leaves
// $72, and BSET with mask $00 leaves the zero byte and sets Z. BRSET is taken only when every mask
// bit is set and BRCLR only when every mask bit is clear: $3D under mask $C3 keeps bit 0 set, so
// BRCLR falls through, while a zero mask is always taken.
const ProgramCase kBits[] = {
    {"bset direct",
     "ldaa #$01\nstaa $40\nsev\nbset $40 $80",
     {.flags = "Nzv", .memory = {{0x0040, 0x81}}}},
    {"bclr indexed x",
     "ldx #$0040\nldaa #$FF\nstaa 1,x\nbclr 1,x $FF",
     {.flags = "nZv", .memory = {{0x0041, 0x00}}}},
    {"bset indexed y",
     "ldy #$0040\nclr $0042\nbset 2,y $03",
     {.flags = "nzv", .memory = {{0x0042, 0x03}}}},
    {"bclr direct keeps the other bits",
     "ldaa #$F3\nstaa $43\nbclr $43 $81",
     {.flags = "nzv", .memory = {{0x0043, 0x72}}}},
    {"bclr indexed y",
     "ldy #$0040\nldaa #$0F\nstaa 4,y\nbclr 4,y $01",
     {.memory = {{0x0044, 0x0E}}}},
    {"bset indexed x",
     "ldx #$0040\nclr 5,x\nbset 5,x $00",
     {.flags = "Z", .memory = {{0x0045, 0x00}}}},
    {"brset all mask bits set",
     "ldaa #$C3\nstaa $40\nbrset $40 $C0 yes\nbra done\nyes: ldab #$02",
     {.b = 0x02}},
    {"brset one mask bit clear",
     "ldaa #$83\nstaa $40\nbrset $40 $C0 yes\nbra done\nyes: ldab #$02",
     {.b = 0x00}},
    {"brset mask zero always", "clr $40\nbrset $40 $00 yes\nbra done\nyes: ldab #$02", {.b = 0x02}},
    {"brclr all mask bits clear",
     "ldaa #$3C\nstaa $40\nbrclr $40 $C3 yes\nbra done\nyes: ldab #$02",
     {.b = 0x02}},
    {"brclr one mask bit set",
     "ldaa #$3D\nstaa $40\nbrclr $40 $C3 yes\nbra done\nyes: ldab #$02",
     {.b = 0x00}},
    {"brset indexed x",
     "ldx #$0040\nldaa #$81\nstaa 6,x\nbrset 6,x $81 yes\nbra done\nyes: ldab #$02",
     {.b = 0x02}},
    {"brclr indexed x",
     "ldx #$0040\nldaa #$80\nstaa 6,x\nbrclr 6,x $80 yes\nbra done\nyes: ldab #$02",
     {.b = 0x00}},
    {"brset indexed y",
     "ldy #$0040\nldaa #$01\nstaa 7,y\nbrset 7,y $03 yes\nbra done\nyes: ldab #$02",
     {.b = 0x00}},
    {"brclr indexed y",
     "ldy #$0040\nclr 7,y\nbrclr 7,y $FF yes\nbra done\nyes: ldab #$02",
     {.b = 0x02}},
    {"brset backwards",
     "ldaa #$01\nstaa $40\nback: inc $41\nldab $41\ncmpb #3\nbeq done\nbrset $40 $01 back",
     {.b = 0x03}},
    {"brset leaves the flags", "clr $40\nldaa #$0F\ntap\nbrclr $40 $FF done", {.flags = "NZVC"}},
};
INSTANTIATE_TEST_SUITE_P(Bits, ProgramTest, ::testing::ValuesIn(kBits), case_name);

// The stack starts at $01FF and SP points to the next free byte: PSHA stores at $01FF and leaves
// $01FE. PSHX stores the low byte at the higher address, so memory reads big-endian, and PULX
// pulls the high byte first. With SP at $0000 the push stores at $0000 and SP wraps to $FFFF; the
// pull brings it back.
const ProgramCase kStack[] = {
    {"psha and pshb",
     "ldaa #$11\nldab #$22\npsha\npshb",
     {.sp = 0x01FD, .memory = {{0x01FF, 0x11}, {0x01FE, 0x22}}}},
    {"pula and pulb",
     "ldaa #$11\nldab #$22\npsha\npshb\npula\npulb",
     {.a = 0x22, .b = 0x11, .sp = 0x01FF}},
    {"pshx is big-endian in memory",
     "ldx #$1234\npshx",
     {.sp = 0x01FD, .memory = {{0x01FE, 0x12}, {0x01FF, 0x34}}}},
    {"pulx takes the high byte first",
     "ldaa #$34\npsha\nldaa #$12\npsha\npulx",
     {.x = 0x1234, .sp = 0x01FF}},
    {"pshy and puly",
     "ldy #$ABCD\npshy\nldy #0\npuly",
     {.y = 0xABCD, .sp = 0x01FF, .memory = {{0x01FE, 0xAB}, {0x01FF, 0xCD}}}},
    {"stack wraps below zero",
     "lds #$0000\nldaa #$5A\npsha\npula",
     {.a = 0x5A, .sp = 0x0000, .memory = {{0x0000, 0x5A}}}},
};
INSTANTIATE_TEST_SUITE_P(Stack, ProgramTest, ::testing::ValuesIn(kStack), case_name);

// A hand-made interrupt frame for RTI: CCR, B, A, X, Y and the return address.
#define FRAME(ccr)                                                                                 \
    "ldx #back\npshx\nldx #$1111\npshx\nldx #$2222\npshx\nldaa #$33\npsha\nldaa #$44\npsha\n"      \
    "ldaa #" ccr "\npsha\nldaa #0\nldab #0\nldx #0\nldy #0\nrti\nback: nop"

const ProgramCase kConditionCodes[] = {
    {"tpa", "sec\nsev\ntpa", {.a = 0xD3}},
    {"tap loads every bit but X may only clear", "ldaa #$2F\ntap", {.flags = "sxHiNZVC"}},
    {"tap cannot set X again", "clra\ntap\nldaa #$FF\ntap\ntpa", {.a = 0xBF, .flags = "SxHINZVC"}},
    {"tap keeps X set", "ldaa #$C0\ntap", {.flags = "SXhinzvc"}},
    {"clc sec clv sev", "sec\nsev\nclc\nclv", {.flags = "vc"}},
    {"cli and sei", "cli\ntpa\ntab\nsei", {.b = 0xC0, .flags = "I"}},
    {"rti pulls the frame",
     FRAME("$C1"),
     {.a = 0x33, .b = 0x44, .x = 0x2222, .y = 0x1111, .sp = 0x01FF, .flags = "SXhinzvC"}},
    {"rti clears X", FRAME("$81"), {.flags = "SxiC"}},
    {"rti cannot set X", "clra\ntap\n" FRAME("$FF"), {.a = 0x33, .flags = "SxHINZVC"}},
};
#undef FRAME
INSTANTIATE_TEST_SUITE_P(ConditionCodes, ProgramTest, ::testing::ValuesIn(kConditionCodes),
                         case_name);

} // namespace
} // namespace hc11::test
