// The assembler directives: data, room, origin, constants, options and listing pages.
#include "assembler.h"

#include <array>

namespace okra {

namespace {

// Carries out each assembler directive on the shared Assembler. process_pseudo_operation defines
// the line's label at the current location (except for equ), marks which lines vary between
// passes, then dispatches on the kind to a helper that reads the operand through as.operand and
// as.evaluate. Data directives emit bytes into as.object. The others move the location, set an
// option through a table of member pointers, or print a listing page header in pass 2.
struct OptionKeyword {
    std::string_view keyword;
    bool Options::*option;
    bool on;
};

// Tried in this order; the first match wins.
constexpr std::array<OptionKeyword, 7> option_keywords{{
    {"l", &Options::listing, true},
    {"nol", &Options::listing, false},
    {"c", &Options::cycles, true},
    {"noc", &Options::cycles, false},
    {"contc", &Options::cycles, true},
    {"s", &Options::symbol_table, true},
    {"cre", &Options::cross_reference, true},
}};

// A keyword matches only when the text ends after it or one of these characters follows. So "l,c"
// applies only "l", and "list" matches nothing and is reported.
constexpr std::string_view keyword_followers = " \t\n,+-];*";

// The location wraps modulo 65536, so 10 at $FFFA leaves it at 4. No bytes are emitted, and the
// object output is flushed because the bytes after this line no longer follow on from those before
// it.
void reserve(Assembler& as) {
    as.state.location = static_cast<std::uint16_t>(as.state.location + as.evaluate().value);
    as.object.flush();
}

void bytes(Assembler& as) {
    for (;;) {
        as.operand.skip_blanks();
        Evaluation item = as.evaluate();
        // The value is compared as signed, so 300 warns and emits $2C, while -1 ($FFFF) emits $FF
        // without a warning. A forced-direct operand never warns.
        if (static_cast<std::int16_t>(item.value) > 255 && !item.force_direct)
            as.report.warning("Value truncated");
        as.object.emit(static_cast<std::uint8_t>(item.value));
        if (as.operand.peek() != ',')
            return;
        as.operand.step();
    }
}

// Emits one 16-bit word per comma-separated expression, with no range check.
void words(Assembler& as) {
    for (;;) {
        as.operand.skip_blanks();
        as.object.emit_word(as.evaluate().value);
        if (as.operand.peek() != ',')
            return;
        as.operand.step();
    }
}

// The first operand character is the delimiter, whatever it is: "/part text/" emits the nine bytes
// between the slashes. Bytes emitted before a missing closing delimiter stay emitted.
void char_string(Assembler& as) {
    if (as.operand.at_end())
        return;
    char delimiter = as.operand.peek();
    as.operand.step();
    while (!as.operand.at_end() && as.operand.peek() != delimiter) {
        as.object.emit(static_cast<std::uint8_t>(as.operand.peek()));
        as.operand.step();
    }
    if (as.operand.at_end())
        as.report.error("Missing Delimiter");
    else
        as.operand.step();
}

// Setting line_address as well makes the listing show the new origin on this line.
void origin(Assembler& as) {
    std::uint16_t value = as.evaluate().value;
    as.state.location = value;
    as.state.line_address = value;
    as.object.flush();
}

// The label gets the operand's value rather than the location, and line_address carries that value
// into the listing's address column.
void equate(Assembler& as) {
    if (as.line.fields.label.empty()) {
        as.report.error("EQU requires label");
        return;
    }
    std::uint16_t value = as.evaluate().value;
    as.symbols.define(as.line.fields.label, value);
    as.state.line_address = value;
}

// Count is a 16-bit value, so at most 65535 zero bytes are emitted.
void zeros(Assembler& as) {
    std::uint16_t count = as.evaluate().value;
    for (unsigned i = 0; i < count; ++i)
        as.object.emit(0);
}

// The operand is value,count: the low byte of value is emitted count times. Without a comma after
// the value nothing is emitted.
void fill_bytes(Assembler& as) {
    std::uint16_t value = as.evaluate().value;
    if (as.operand.peek() != ',') {
        as.report.error("Bad fill");
        return;
    }
    as.operand.step();
    as.operand.skip_blanks();
    std::uint16_t count = as.evaluate().value;
    for (unsigned i = 0; i < count; ++i)
        as.object.emit(static_cast<std::uint8_t>(value));
}

void option(Assembler& as) {
    as.line.address_column = false;
    std::string_view text = as.operand.text();
    // Keywords are tried in table order. "contc" first fails against "c", because its next
    // character 'o' is no follower, then matches its own row. Only the first match is applied, and
    // the text after it is ignored.
    for (const OptionKeyword& entry : option_keywords) {
        if (!text.starts_with(entry.keyword))
            continue;
        if (text.size() == entry.keyword.size() ||
            keyword_followers.find(text[entry.keyword.size()]) != std::string_view::npos) {
            as.state.options.*entry.option = entry.on;
            return;
        }
    }
    as.report.error("Unrecognized OPT");
}

// Runs in both passes, so the line is never listed. The form feed and header (file name padded to
// 10, 35 blanks, page number in three places) appear only in the pass-2 listing, and only then
// does the page number advance.
void new_page(Assembler& as) {
    as.line.address_column = false;
    as.line.suppress_listing = true;
    if (as.state.pass != 2 || !as.state.options.listing)
        return;
    as.out.put('\f');
    as.out.padded(as.state.files[as.state.file_index - 1], 10);
    as.out.blanks(35);
    as.out.put("page ");
    as.out.decimal_right(as.page_number, 3);
    as.out.put('\n');
    ++as.page_number;
}

} // namespace

// equ is excluded because equate defines the label with its own value; defining it at the location
// first would make pass 1 report a redefinition.
void process_pseudo_operation(Assembler& as, PseudoKind kind) {
    if (kind != PseudoKind::equate && !as.line.fields.label.empty())
        as.symbols.define(as.line.fields.label, as.state.location);
    as.line.address_column = true;
    // Only data lines are replayed: the others change the location or options, or print.
    as.line.varies |=
        kind != PseudoKind::bytes && kind != PseudoKind::words && kind != PseudoKind::char_string;
    switch (kind) {
    case PseudoKind::reserve:
        return reserve(as);
    case PseudoKind::bytes:
        return bytes(as);
    case PseudoKind::words:
        return words(as);
    case PseudoKind::char_string:
        return char_string(as);
    case PseudoKind::origin:
        return origin(as);
    case PseudoKind::equate:
        return equate(as);
    case PseudoKind::zeros:
        return zeros(as);
    case PseudoKind::fill_bytes:
        return fill_bytes(as);
    case PseudoKind::option:
        return option(as);
    case PseudoKind::ignored:
        as.line.address_column = false;
        return;
    case PseudoKind::new_page:
        return new_page(as);
    }
    // Reached only for a kind outside the cases above.
    as.report.fatal("Pseudo error");
}

} // namespace okra
