// The expression evaluator: every radix form, the left-to-right operators and the errors.
#include "expression.h"

#include <gtest/gtest.h>

namespace okra {
namespace {

// Collects everything the OutputBuffer writes, so a test can compare all the messages of one
// evaluation as a single string.
class StringSink : public ByteSink {
  public:
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

struct Case {
    const char* operand;
    // The result is cast to int16_t before it is compared, so "65535" is listed as -1 and
    // "$7fff+1" as -32768.
    int value;          // as a signed 16-bit number
    const char* rest;   // operand text left at the scan position
    const char* output; // messages printed (line 1)
};

class Expression : public ::testing::Test {
  protected:
    Expression() {
        state.pass = 1;
        state.line_number = 1;
        state.file_index = 1;
        state.files = {"t.asm"};
    }
    // Evaluates with 0x8000 as the value of "*", which is why "*" reads -32768, and returns in
    // rest the text where the scan stopped. The flush moves buffered messages into the sink before
    // the caller reads it.
    Evaluation eval(std::string_view text, std::string& rest) {
        Operand operand(text);
        Evaluation result = evaluate(operand, 0x8000, symbols, report);
        rest = std::string(operand.rest());
        out.flush();
        return result;
    }

    // Members are constructed in declaration order, and each later member takes references to
    // earlier ones: out to sink, report to state and out, symbols to state and report. Reordering
    // them would hand out references to objects not yet constructed.
    RunState state;
    StringSink sink;
    OutputBuffer out{sink};
    Reporter report{state, out};
    SymbolTable symbols{state, report};
};

// Operators have no precedence: "2+3*4" is (2+3)*4 = 20, and "1{4+1" is (1 shifted left 4)+1 = 17.
// A radix prefix may follow an operator, so "7%%10" is 7 mod binary 10, that is 7 mod 2 = 1. "}"
// keeps the sign, so "$8000}15" gives -1.
const Case cases[] = {
    // radix forms
    {"10h+1", 17, "", ""},
    {"101b", 5, "", ""},
    {"17q", 15, "", ""},
    {"17Q", 15, "", ""},
    {"0ffh", 255, "", ""},
    {"0FFH", 255, "", ""},
    {"$FF", 255, "", ""},
    {"$ff", 255, "", ""},
    {"%101", 5, "", ""},
    {"@17", 15, "", ""},
    {"1234", 1234, "", ""},
    {"65535", -1, "", ""},
    {"65536", 0, "", ""},
    {"$", 0, "", ""},
    {"%", 0, "", ""},
    {"%102", 2, "2", ""},
    {"@78", 7, "8", ""},
    {"$1g", 1, "g", ""},
    {"$12345", 0x2345, "", ""},
    // number errors
    {"0ff", 0, "f", "1: Invalid constant.\n"},
    {"1a", 0, "a", "1: Invalid constant.\n"},
    {"19q", 1, "9q", "1: Invalid digits for radix.\n"},
    {"12ab3", 12, "ab3", "1: Invalid digits for radix.\n"},
    {"12b", 1, "2b", "1: Invalid digits for radix.\n"},
    {"1bh", 27, "", ""},
    {"0ff+1", 0, "f+1", "1: Invalid constant.\n"},
    // operators, strictly left to right
    {"-5+1", -4, "", ""},
    {"5*-1", -5, "", ""},
    {"--5", -5, "", ""},
    {"2+3*4", 20, "", ""},
    {"1{4+1", 17, "", ""},
    {"7%2", 1, "", ""},
    {"7%%10", 1, "", ""},
    {"-7%2", -1, "", ""},
    {"7/2", 3, "", ""},
    {"-7/2", -3, "", ""},
    {"$f0&$3c", 0x30, "", ""},
    {"$f0|$0f", 0xff, "", ""},
    {"$ff^$0f", 0xf0, "", ""},
    {"1{15", -32768, "", ""},
    {"$8000}15", -1, "", ""},
    {"$4000}2", 0x1000, "", ""},
    {"$8000}1", -16384, "", ""},
    {"300*300", static_cast<std::int16_t>(90000 & 0xffff), "", ""},
    {"$7fff+1", -32768, "", ""},
    // defined results where 16-bit arithmetic has none
    {"-32768/-1", -32768, "", ""},
    {"-32768%-1", 0, "", ""},
    {"1{16", 0, "", ""},
    {"1{-1", 0, "", ""},
    {"-1}16", -1, "", ""},
    {"$4000}99", 0, "", ""},
    {"5/0", 0, "", "1: Division by zero\n"},
    {"5%0", 0, "", "1: Division by zero\n"},
    {"5/0+2", 2, "", "1: Division by zero\n"},
    // other terms
    {"*", -32768, "", ""},
    {"*+2", -32766, "", ""},
    {"'A'", 65, "'", ""},
    {"'A", 65, "", ""},
    {"'", 0, "", ""},
    {"'\xff", -1, "", ""},
    {"''", 39, "", ""},
    {"", 0, "", ""},
    {",x", 0, ",x", ""},
    {"(1)", 0, "(1)", ""},
    {"##5", 5, "", ""},
    {"-#5", -5, "", ""},
    {"5 +1", 5, " +1", ""},
    {"5,y", 5, ",y", ""},
    {"1+", 1, "", ""},
};

TEST_F(Expression, EveryCaseOfTheTable) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operand);
        // The sink is cleared for each row but the error count is not, so errors accumulate over
        // the whole table.
        sink.text.clear();
        std::string rest;
        Evaluation result = eval(c.operand, rest);
        EXPECT_EQ(static_cast<std::int16_t>(result.value), c.value);
        EXPECT_EQ(rest, c.rest);
        EXPECT_EQ(sink.text, c.output);
        EXPECT_FALSE(result.force_direct);
        EXPECT_FALSE(result.force_extended);
    }
    // The nine rows with messages each add one error: six number errors and three divisions by
    // zero.
    EXPECT_EQ(report.errors(), 9);
}

TEST_F(Expression, LeadingLessOrGreaterForcesTheMode) {
    std::string rest;
    Evaluation direct = eval("<$1234", rest);
    EXPECT_TRUE(direct.force_direct);
    EXPECT_FALSE(direct.force_extended);
    EXPECT_EQ(direct.value, 0x1234);
    Evaluation extended = eval(">5", rest);
    EXPECT_TRUE(extended.force_extended);
    EXPECT_EQ(extended.value, 5);
    // Only the first position is looked at.
    Evaluation later = eval("5+<3", rest);
    EXPECT_FALSE(later.force_direct);
    EXPECT_EQ(later.value, 5);
    // The scan stops at the "<", which is left unread.
    EXPECT_EQ(rest, "<3");
}

TEST_F(Expression, SymbolsAndForwardReferences) {
    symbols.define("known", 0x10);
    symbols.define("ffh", 0x77);
    std::string rest;
    Evaluation known = eval("known+1", rest);
    EXPECT_EQ(known.value, 0x11);
    EXPECT_FALSE(known.force_extended);
    EXPECT_EQ(eval("ffh", rest).value, 0x77); // a symbol, not a number
    EXPECT_EQ(eval("kn$1.x_", rest).value, 0);
    // In pass 1 an unknown symbol reads as 0 without a message but forces the extended form; a
    // leading "<" overrides that.
    Evaluation forward = eval("later", rest);
    EXPECT_EQ(forward.value, 0);
    EXPECT_TRUE(forward.force_extended);
    Evaluation forced = eval("<later", rest);
    EXPECT_TRUE(forced.force_direct);
    EXPECT_FALSE(forced.force_extended);
    // Neither the undefined names nor the forward reference produce a message or an error in this
    // pass.
    EXPECT_EQ(sink.text, "");
    EXPECT_EQ(report.errors(), 0);
}

} // namespace
} // namespace okra
