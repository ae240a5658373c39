#include "expression.h"

#include "char_class.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace okra {

namespace {

bool is_symbol_start(char c) {
    return has_class(c, char_class::symbol_start);
}
bool is_symbol_character(char c) {
    return has_class(c, char_class::symbol_character);
}
bool is_decimal(char c) {
    return c >= '0' && c <= '9';
}

// Each character's value as a digit, 16 or more for none.
constexpr std::array<std::uint8_t, 256> digit_values = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(0xFF);
    for (int i = 0; i < 10; ++i)
        table[static_cast<std::size_t>('0' + i)] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        table[static_cast<std::size_t>('a' + i)] = static_cast<std::uint8_t>(10 + i);
        table[static_cast<std::size_t>('A' + i)] = static_cast<std::uint8_t>(10 + i);
    }
    return table;
}();

// The digit's value in `radix`, or -1.
int digit_value(char c, int radix) {
    int value = digit_values[static_cast<unsigned char>(c)];
    return value < radix ? value : -1;
}

std::int16_t as_signed(std::uint16_t value) {
    return static_cast<std::int16_t>(value);
}

// Reads digits of `radix` from the scan position; stops at the first that is not one.
std::uint16_t read_digits(Operand& operand, int radix) {
    std::uint16_t value = 0;
    for (int digit; (digit = digit_value(operand.peek(), radix)) >= 0; operand.step())
        value = static_cast<std::uint16_t>(value * radix + digit);
    return value;
}

// A number beginning with a decimal digit, its radix given by an optional suffix letter.
std::uint16_t read_suffixed_number(Operand& operand, Reporter& report) {
    std::size_t start = operand.position();
    std::size_t end = start;
    while (has_class(operand.peek(end - start), char_class::number_run))
        ++end;
    char last = operand.text()[end - 1];
    int radix = 0;
    std::size_t digits_end = end; // where the digits must stop for a good number
    if (is_decimal(last)) {
        radix = 10;
    } else if (last == 'b' || last == 'B') {
        radix = 2;
        digits_end = end - 1;
    } else if (last == 'h' || last == 'H') {
        radix = 16;
        digits_end = end - 1;
    } else if (last == 'q' || last == 'Q') {
        radix = 8;
        digits_end = end - 1;
    } else {
        report.error("Invalid constant.");
        operand.set_position(end - 1);
        return 0;
    }
    std::uint16_t value = read_digits(operand, radix);
    if (operand.position() == digits_end)
        operand.set_position(end);
    else
        report.error("Invalid digits for radix.");
    return value;
}

std::uint16_t read_term(Operand& operand, bool force_direct, bool& force_extended,
                        std::uint16_t line_address, SymbolTable& symbols, Reporter& report) {
    bool negate = false;
    if (operand.peek() == '-') {
        negate = true;
        operand.step();
    }
    while (operand.peek() == '#')
        operand.step();

    std::uint16_t value = 0;
    char c = operand.peek();
    if (c == '%') {
        operand.step();
        value = read_digits(operand, 2);
    } else if (c == '@') {
        operand.step();
        value = read_digits(operand, 8);
    } else if (c == '$') {
        operand.step();
        value = read_digits(operand, 16);
    } else if (is_decimal(c)) {
        value = read_suffixed_number(operand, report);
    } else if (c == '*') {
        operand.step();
        value = line_address;
    } else if (c == '\'') {
        operand.step();
        if (!operand.at_end()) {
            value = static_cast<std::uint16_t>(static_cast<signed char>(operand.peek()));
            operand.step();
        }
    } else if (is_symbol_start(c)) {
        std::string_view text = operand.text();
        std::size_t start = operand.position();
        std::size_t end = start;
        // The NUL after the text ends the name.
        while (is_symbol_character(text.data()[end]))
            ++end;
        operand.set_position(end);
        value = symbols.reference(text.substr(start, end - start), force_direct, force_extended);
    }
    return negate ? static_cast<std::uint16_t>(-value) : value;
}

} // namespace

std::uint16_t apply_operator(char op, std::uint16_t left, std::uint16_t right, Reporter& report) {
    std::int32_t a = as_signed(left);
    std::int32_t b = as_signed(right);
    switch (op) {
    case '+':
        return static_cast<std::uint16_t>(left + right);
    case '-':
        return static_cast<std::uint16_t>(left - right);
    case '*':
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(left) * right);
    case '/':
    case '%':
        if (b == 0) {
            report.error("Division by zero");
            return 0;
        }
        // Done in 32 bits, so -32768 / -1 wraps back to -32768 instead of trapping.
        return static_cast<std::uint16_t>(op == '/' ? a / b : a % b);
    case '&':
        return left & right;
    case '|':
        return left | right;
    case '^':
        return left ^ right;
    case '{':
        // A count outside 0 to 15 shifts every bit out.
        return right > 15 ? 0 : static_cast<std::uint16_t>(left << right);
    case '}':
        return static_cast<std::uint16_t>(a >> (right > 15 ? 15 : right));
    default:
        return left;
    }
}

Evaluation evaluate(Operand& operand, std::uint16_t line_address, SymbolTable& symbols,
                    Reporter& report) {
    // Flags in locals, the result built only at the end: filling a result on the stack piece
    // by piece and returning it whole made the return wait for a failed store forwarding.
    bool force_direct = false;
    bool force_extended = false;
    if (operand.peek() == '<') {
        force_direct = true;
        operand.step();
    } else if (operand.peek() == '>') {
        force_extended = true;
        operand.step();
    }
    // One call site, so that the term reader is inlined: a call per term cost more than
    // reading most terms.
    std::uint16_t value = 0;
    for (char op = 0;;) {
        std::uint16_t term =
            read_term(operand, force_direct, force_extended, line_address, symbols, report);
        value = op == 0 ? term : apply_operator(op, value, term, report);
        op = operand.peek();
        if (!has_class(op, char_class::operator_character))
            break;
        operand.step();
    }
    return {value, force_direct, force_extended};
}

} // namespace okra
