// Instruction encoding and the cycle column: one line per case, for every class and mode.
#include "mnemonic_entry.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace okra {
namespace {

// Each row is assembled on its own as an indented line, so the instruction sits at address 0 and
// its listing line is numbered 0001. That listing line is kept out of the message comparison, and
// it supplies the cycle field.
struct Case {
    const char* source;   // one instruction at address 0
    const char* bytes;    // expected object bytes
    // This field is six characters here. The test appends one blank to match the seven-character
    // field that listing_cycles cuts out.
    const char* cycles;   // the listing's cycle field
    const char* messages; // messages, pass 1 and pass 2 run together
};

// The branch rows show the offset arithmetic. The offset counts from the end of the instruction,
// so "bne *+129" gives 129-2 = 127 ($7f) and "beq *-126" gives -128 ($80); one step further
// reports the error and emits $fe, a branch to itself. Bit branches are four bytes long, or five
// with the $18 prefix, so "brset 4,y $80 *" gives -5 ($fb). Their out-of-range row emits $fc, the
// line's first byte. The three rows with no bytes are the immediate stores rejected in pass 1.
const Case cases[] = {
    // inherent, inherent_y
    {"nop", "01", "[ 2 ] ", ""},
    {"idiv", "02", "[41 ] ", ""},
    {"rts extra words", "39", "[ 5 ] ", ""},
    {"xgdx", "8f", "[ 3 ] ", ""},
    {"aby", "18 3a", "[ 4 ] ", ""},
    {"puly", "18 38", "[ 6 ] ", ""},
    // relative
    {"bra *", "20 fe", "[ 3 ] ", ""},
    {"bsr *+2", "8d 00", "[ 6 ] ", ""},
    {"bne *+129", "26 7f", "[ 3 ] ", ""},
    {"bne *+130", "26 fe", "[ 3 ] ", "1: Branch out of Range\n"},
    {"beq *-126", "27 80", "[ 3 ] ", ""},
    {"beq *-127", "27 fe", "[ 3 ] ", "1: Branch out of Range\n"},
    // general: immediate, direct, extended, X, Y
    {"ldaa #$41", "86 41", "[ 2 ] ", ""},
    {"ldaa $41", "96 41", "[ 3 ] ", ""},
    {"ldaa $1041", "b6 10 41", "[ 4 ] ", ""},
    {"ldaa >$41", "b6 00 41", "[ 4 ] ", ""},
    {"ldaa <$1041", "96 41", "[ 3 ] ", ""},
    {"ldaa 5,x", "a6 05", "[ 4 ] ", ""},
    {"ldaa 5,y", "18 a6 05", "[ 5 ] ", ""},
    {"ldaa 5,Y", "18 a6 05", "[ 5 ] ", ""},
    {"ldaa ,x", "a6 00", "[ 4 ] ", ""},
    {"ldaa 5 ,x", "96 05", "[ 3 ] ", ""},
    {"ldaa #$1ff", "86 ff", "[ 2 ] ", ""},
    {"ldaa -1", "b6 ff ff", "[ 4 ] ", ""},
    {"ldaa $ff", "96 ff", "[ 3 ] ", ""},
    {"ldaa $100", "b6 01 00", "[ 4 ] ", ""},
    {"LDAA #1", "86 01", "[ 2 ] ", ""},
    {"Ldaa #1", "86 01", "[ 2 ] ", ""},
    {"ldaa 300,x", "a6 2c", "[ 4 ] ",
     "1: Warning --- Value Truncated\n1: Warning --- Value Truncated\n"},
    {"ldaa -1,x", "a6 ff", "[ 4 ] ",
     "1: Warning --- Value Truncated\n1: Warning --- Value Truncated\n"},
    {"ldaa 5,z", "a6 05", "[ 4 ] ",
     "1: Warning --- Indexed Addressing Assumed\n1: Warning --- Indexed Addressing Assumed\n"},
    {"ldaa 5,", "a6 05", "[ 4 ] ",
     "1: Warning --- Indexed Addressing Assumed\n"
     "1: Warning --- Indexed Addressing Assumed\n"},
    {"adda 1,y", "18 ab 01", "[ 5 ] ", ""},
    // The mode from a comma before the first blank, in operands around 16 and 32 characters.
    {"ldaa 1+1+1+1+1+1+1,y", "18 a6 07", "[ 5 ] ", ""},
    {"ldaa 1+1+1+1+1+1+1+1,y", "18 a6 08", "[ 5 ] ", ""},
    {"ldaa 1+1+1+1+1+1+1 ,y", "96 07", "[ 3 ] ", ""},
    {"ldaa 1+1+1+1+1+1+1+1+1+1+1+1+1,y", "18 a6 0d", "[ 5 ] ", ""},
    {"ldaa 1+1+1+1+1+1+1+1+1+1+1+1+1+1,y", "18 a6 0e", "[ 5 ] ", ""},
    {"ldaa 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1,x", "a6 14", "[ 4 ] ", ""},
    {"ldaa 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1 ,y", "96 0f", "[ 3 ] ", ""},
    {"ldaa 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1 ,y", "96 14", "[ 3 ] ", ""},
    {"ldaa 1\t,y", "96 01", "[ 3 ] ", ""},
    {"lda #2", "86 02", "[ 2 ] ", ""},
    {"orb $20", "da 20", "[ 3 ] ", ""},
    // no_immediate
    {"staa #1", "", "[ 2 ] ", "1: Immediate Addressing Illegal\n"},
    {"staa $10", "97 10", "[ 3 ] ", ""},
    {"stab $1000", "f7 10 00", "[ 4 ] ", ""},
    {"std 0,x", "ed 00", "[ 5 ] ", ""},
    {"std 0,y", "18 ed 00", "[ 6 ] ", ""},
    {"jsr $1234", "bd 12 34", "[ 6 ] ", ""},
    {"jsr $12", "9d 12", "[ 5 ] ", ""},
    {"sts $80", "9f 80", "[ 4 ] ", ""},
    // word_immediate
    {"ldd #$1234", "cc 12 34", "[ 3 ] ", ""},
    {"addd #1", "c3 00 01", "[ 4 ] ", ""},
    {"subd $10", "93 10", "[ 5 ] ", ""},
    {"lds $1000", "be 10 00", "[ 5 ] ", ""},
    {"ldd 2,x", "ec 02", "[ 5 ] ", ""},
    {"ldd 2,y", "18 ec 02", "[ 6 ] ", ""},
    // memory: always extended, # only stepped over
    {"clr $10", "7f 00 10", "[ 6 ] ", ""},
    {"clr #$10", "7f 00 10", "[ 6 ] ", ""},
    {"clr <$10", "7f 00 10", "[ 6 ] ", ""},
    {"clr 0,x", "6f 00", "[ 6 ] ", ""},
    {"clr 0,y", "18 6f 00", "[ 7 ] ", ""},
    {"asl 0,y", "18 68 00", "[ 7 ] ", ""},
    {"jmp 0,x", "6e 00", "[ 3 ] ", ""},
    {"jmp $8000", "7e 80 00", "[ 3 ] ", ""},
    {"tst 1,y", "18 6d 01", "[ 7 ] ", ""},
    // d_compare
    {"cpd #1", "1a 83 00 01", "[ 5 ] ", ""},
    {"cpd $10", "1a 93 10", "[ 6 ] ", ""},
    {"cmpd $1000", "1a b3 10 00", "[ 7 ] ", ""},
    {"cpd 0,x", "1a a3 00", "[ 7 ] ", ""},
    {"cpd 0,y", "cd a3 00", "[ 7 ] ", ""},
    // x_word, x_store
    {"ldx #$1000", "ce 10 00", "[ 3 ] ", ""},
    {"ldx $10", "de 10", "[ 4 ] ", ""},
    {"ldx 0,x", "ee 00", "[ 5 ] ", ""},
    {"ldx 0,y", "cd ee 00", "[ 6 ] ", ""},
    {"cpx $1000", "bc 10 00", "[ 6 ] ", ""},
    {"stx #1", "", "[ 3 ] ", "1: Immediate Addressing Illegal\n"},
    {"stx $10", "df 10", "[ 4 ] ", ""},
    {"stx 0,y", "cd ef 00", "[ 6 ] ", ""},
    // y_word, y_store
    {"ldy #1", "18 ce 00 01", "[ 4 ] ", ""},
    {"ldy $10", "18 de 10", "[ 5 ] ", ""},
    {"ldy $1000", "18 fe 10 00", "[ 6 ] ", ""},
    {"ldy 0,x", "1a ee 00", "[ 6 ] ", ""},
    {"ldy 0,y", "18 ee 00", "[ 6 ] ", ""},
    {"cpy 0,x", "1a ac 00", "[ 7 ] ", ""},
    {"sty #1", "", "[ 4 ] ", "1: Immediate Addressing Illegal\n"},
    {"sty $10", "18 df 10", "[ 5 ] ", ""},
    {"sty 0,x", "1a ef 00", "[ 6 ] ", ""},
    // bit_modify, bit_branch
    {"bset $10 $80", "14 10 80", "[ 6 ] ", ""},
    {"bset #$10 $80", "14 10 80", "[ 6 ] ", ""},
    {"bclr 4,x $01", "1d 04 01", "[ 7 ] ", ""},
    {"bset 0,y $01", "18 1c 00 01", "[ 8 ] ", ""},
    {"bclr $1ff\t$3ff", "15 ff ff", "[ 6 ] ", ""},
    {"brset 4,y $80 *", "18 1e 04 80 fb", "[ 8 ] ", ""},
    {"brclr $10 $01 *", "13 10 01 fc", "[ 6 ] ", ""},
    {"brset 4,x $80 *+4+127", "1e 04 80 7f", "[ 7 ] ", ""},
    {"brset 4,x $80 *+4+128", "1e 04 80 fc", "[ 7 ] ", "1: Branch out of Range\n"},
    {"brclr 4,", "1f 04 00 fc", "[ 7 ] ", ""},
};

std::string listing_cycles(const std::string& output) {
    auto at = output.find("\n0001 ");
    return at == std::string::npos ? "missing" : output.substr(at + 30, 7);
}

// Drops every line that starts with "0001 ", the listing line of the one source line, and rejoins
// the rest with newlines. What is left is the numbered messages as the table spells them.
std::string messages(const std::string& output) {
    std::string text;
    for (const std::string& line : test::output_lines(output))
        if (line.rfind("0001 ", 0) != 0)
            text += line + "\n";
    return text;
}

TEST(Encoding, BytesCyclesAndMessagesOfEveryClassAndMode) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The two leading blanks keep the instruction out of the label field. "-l c" asks for the
        // listing with its cycle column, as the column test below shows.
        RunResult result = test::assemble(std::string("  ") + c.source + "\n", {"-l", "c"});
        // Messages are compared before the status check, so the rejected rows still have their
        // text checked.
        EXPECT_EQ(messages(result.output), c.messages);
        if (result.exit_status != 0)
            continue; // pass 1 errors leave no object
        EXPECT_EQ(test::decode_object(result.object).bytes, test::hex_bytes(c.bytes));
        // Appends the blank that completes the seven-character field.
        EXPECT_EQ(listing_cycles(result.output), std::string(c.cycles) + " ");
    }
}

// These are the table's three rows with no expected bytes; each must end with status 1 and an
// empty object.
TEST(Encoding, PassOneErrorsLeaveNoObject) {
    for (const char* source : {"  staa #1\n", "  stx #1\n", "  sty #1\n"}) {
        RunResult result = test::assemble(source);
        EXPECT_EQ(result.exit_status, 1) << source;
        EXPECT_EQ(result.object, "") << source;
    }
}

TEST(Encoding, CycleColumnIsBlankWithoutCountAndAbsentWithoutOption) {
    // fcb emits a byte but has no cycle count, so its cycle field is seven blanks rather than
    // being left out.
    RunResult with = test::assemble("  fcb 1\n  ldaa #1\n", {"-l", "c"});
    // five missing bytes, two blanks, seven blanks for the empty count, then the source text
    std::string fcb_line = "\n0001 0000 01" + std::string(15 + 2 + 7, ' ') + "  fcb 1\n";
    EXPECT_NE(with.output.find(fcb_line), std::string::npos);
    EXPECT_NE(with.output.find("\n0002 0001 86 01              [ 2 ]   ldaa #1\n"),
              std::string::npos);
    RunResult without = test::assemble("  ldaa #1\n", {"-l"});
    // With -l alone the seven-character field is absent, and the source text follows the byte
    // field and its two blanks directly.
    EXPECT_NE(without.output.find("\n0001 0000 86 01                ldaa #1\n"), std::string::npos);
}

TEST(Encoding, TablesHaveEveryRowAndFindUpperCaseNames) {
    // These are the row counts of the two tables, so adding or removing a row means changing them.
    EXPECT_EQ(mnemonic_table().size(), 155u);
    EXPECT_EQ(pseudo_table().size(), 20u);
    for (const MnemonicEntry& row : mnemonic_table()) {
        // look_up must return the row itself, not an equal copy, for every name. Two rows sharing
        // a name fail here, since one returned address cannot equal both.
        ASSERT_EQ(look_up(row.name), &row);
        // Pseudo-op rows appear only in pseudo_table.
        EXPECT_NE(row.cls, Class::pseudo);
    }
    for (const MnemonicEntry& row : pseudo_table())
        EXPECT_EQ(look_up(row.name), &row);
    EXPECT_EQ(look_up("test"), nullptr);
    // look_up matches the whole text it is given, so a trailing ";" makes "rts;" unknown.
    EXPECT_EQ(look_up("rts;"), nullptr);
}

// Every row assembles in every mode its class allows without a message.
TEST(Encoding, EveryRowInEveryModeOfItsClass) {
    // Each class gets a set of operands. The four-operand group gets no immediate form and
    // relative gets a branch to itself. Every class not named is given all five forms, so a new
    // class that rejects # needs its own case here.
    for (const MnemonicEntry& row : mnemonic_table()) {
        std::vector<std::string> operands;
        switch (row.cls) {
        case Class::inherent:
        case Class::inherent_y:
            operands = {""};
            break;
        case Class::relative:
            operands = {"*"};
            break;
        case Class::bit_modify:
            operands = {"$10 $01", "1,x $01", "1,y $01"};
            break;
        case Class::bit_branch:
            operands = {"$10 $01 *", "1,x $01 *", "1,y $01 *"};
            break;
        case Class::no_immediate:
        case Class::x_store:
        case Class::y_store:
        case Class::memory:
            // memory is in this group even though it steps over a #, because that form encodes the
            // same as extended.
            operands = {"$10", "$1000", "1,x", "1,y"};
            break;
        default:
            operands = {"#1", "$10", "$1000", "1,x", "1,y"};
        }
        for (const std::string& operand : operands) {
            std::string line = "  " + std::string(row.name) + " " + operand + "\n";
            RunResult result = test::assemble(line);
            EXPECT_EQ(result.exit_status, 0) << line;
            // The run has no -l option, so any output line would be a message.
            EXPECT_EQ(test::output_lines(result.output).size(), 0u) << line;
            EXPECT_FALSE(test::decode_object(result.object).bytes.empty()) << line;
        }
    }
}

} // namespace
} // namespace okra
