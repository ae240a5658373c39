// Instruction encoding: addressing mode from the operand text, then bytes by class.
#include "assembler.h"
#include "byte_search.h"
#include "encoding_classes.h"

#include <bit>
#include <tuple>

namespace okra {

namespace {

// The operand's addressing form: immediate when it starts with '#', indexed when a comma comes
// before its first blank, memory otherwise, with direct or extended chosen later from the value.
enum class Mode { immediate, memory, x_indexed, y_indexed };

// As an offset this is -2; measured from the address after a two-byte branch, the branch then
// targets its own first byte.
constexpr std::uint8_t branch_to_itself = 0xFE;

// Any letter after the comma other than y or Y counts as X, and so does a missing one ('\0').
Mode indexed_by(char reg) {
    return (reg == 'y' || reg == 'Y') ? Mode::y_indexed : Mode::x_indexed;
}

// The mode of an operand shorter than a window: from the masks of its commas and blanks.
template <std::size_t size> Mode window_mode(std::string_view operand) {
    ByteWindow<size> window(operand.data());
    // Every bit from the operand's size upward is also an end, so bytes past the text never count.
    // Since the size is below the window's, `ends` is never zero.
    std::uint64_t ends = window.equal(' ', '\t', '\n') | bits_from_below_64(operand.size());
    // The lowest end bit minus one keeps the bits below it. For "10,X" the lowest end is bit 4,
    // giving 0b1111, so the comma at bit 2 counts and operand[3] names the register.
    std::uint64_t before_end = (ends & (0 - ends)) - 1;
    std::uint64_t commas = window.equal(',') & before_end;
    if (commas == 0)
        return Mode::memory;
    auto i = static_cast<std::size_t>(std::countr_zero(commas));
    return indexed_by(i + 1 < operand.size() ? operand[i + 1] : '\0');
}

// A comma before the first blank makes the operand indexed. `operand` starts the line's
// operand storage, so a window of its first bytes is readable.
Mode addressing_mode(std::string_view operand) {
    // The 32-byte window must stay inside the operand storage.
    static_assert(std::tuple_size_v<decltype(LineState::operand_storage)> >= 32);
    if (!operand.empty() && operand.front() == '#')
        return Mode::immediate;
    if (operand.size() < 16)
        return window_mode<16>(operand);
    if (operand.size() < 32)
        return window_mode<32>(operand);
    // Operands of 32 bytes or more are scanned a byte at a time.
    for (std::size_t i = 0; i < operand.size() && !is_field_end(operand[i]); ++i)
        if (operand[i] == ',')
            return indexed_by(i + 1 < operand.size() ? operand[i + 1] : '\0');
    return Mode::memory;
}

bool in_byte_range(std::uint16_t value) {
    return value <= 0xFF;
}

void emit_prebyte(Assembler& as, std::uint8_t prebyte) {
    if (prebyte != 0)
        as.object.emit(prebyte);
}

// The opcode is emitted before the offset is evaluated. Evaluation stops at the comma, and a
// missing comma is reported but still stepped over. An offset above 0xFF keeps only its low byte,
// so 0x1234 gives 0x34 with a warning.
void indexed_operand(Assembler& as, std::uint8_t opcode) {
    as.object.emit(opcode);
    Evaluation offset = as.evaluate();
    if (as.operand.peek() != ',')
        as.report.error("Syntax");
    as.operand.step();
    char reg = as.operand.peek();
    if (reg != 'x' && reg != 'X' && reg != 'y' && reg != 'Y')
        as.report.warning("Indexed Addressing Assumed");
    as.operand.step();
    if (!in_byte_range(offset.value))
        as.report.warning("Value Truncated");
    as.object.emit(static_cast<std::uint8_t>(offset.value));
}

// The opcode in the table is the immediate form. Direct adds 0x10, indexed adds 0x20 and extended
// adds 0x30, so 0x86 becomes 0x96, 0xA6 or 0xB6.
void general(Assembler& as, std::uint8_t opcode, Mode mode, const ClassEncoding& form) {
    switch (mode) {
    case Mode::immediate: {
        if (!form.immediate_allowed) {
            as.report.error("Immediate Addressing Illegal");
            return;
        }
        as.operand.step(); // the '#'
        emit_prebyte(as, form.prebyte);
        as.object.emit(opcode);
        Evaluation value = as.evaluate();
        if (form.word_immediate)
            as.object.emit_word(value.value);
        else
            as.object.emit(static_cast<std::uint8_t>(value.value));
        return;
    }
    case Mode::x_indexed:
        as.line.cycles += 2;
        emit_prebyte(as, form.prebyte_x);
        indexed_operand(as, static_cast<std::uint8_t>(opcode + 0x20));
        return;
    case Mode::y_indexed:
        as.line.cycles += form.y_cycles;
        emit_prebyte(as, form.prebyte_y);
        indexed_operand(as, static_cast<std::uint8_t>(opcode + 0x20));
        return;
    case Mode::memory: {
        Evaluation address = as.evaluate();
        emit_prebyte(as, form.prebyte);
        // '>' forces extended even for a small value, and '<' forces direct and keeps only the low
        // byte. Otherwise 0x0040 goes direct as one byte and 0x1000 goes extended as two bytes.
        bool direct =
            !address.force_extended && (address.force_direct || in_byte_range(address.value));
        if (direct) {
            as.line.cycles += 1;
            as.object.emit(static_cast<std::uint8_t>(opcode + 0x10));
            as.object.emit(static_cast<std::uint8_t>(address.value));
        } else {
            as.line.cycles += 2;
            as.object.emit(static_cast<std::uint8_t>(opcode + 0x30));
            as.object.emit_word(address.value);
        }
        return;
    }
    }
}

void relative(Assembler& as, std::uint8_t opcode) {
    Evaluation target = as.evaluate();
    // The offset is taken from the end of the two-byte instruction. A branch at 0x100 to 0x0F0
    // gives 0x0F0 - 0x102 = -18, emitted as 0xEE.
    auto offset = static_cast<std::int16_t>(target.value - (as.state.line_address + 2));
    as.object.emit(opcode);
    bool out_of_range = offset < -128 || offset > 127;
    // Pass 1 emits the cut offset, pass 2 reports it.
    as.line.varies |= out_of_range;
    if (as.state.pass == 2 && out_of_range) {
        as.report.error("Branch out of Range");
        as.object.emit(branch_to_itself);
    } else {
        as.object.emit(static_cast<std::uint8_t>(offset));
    }
}

// Y-indexed is the X-indexed form behind the Y prebyte. The extended form here is opcode + 0x10,
// so 0x6F indexed becomes 0x7F extended.
void memory(Assembler& as, std::uint8_t opcode, Mode mode, const ClassEncoding& form) {
    if (mode == Mode::y_indexed) {
        as.line.cycles += form.y_cycles;
        as.object.emit(form.prebyte_y);
        mode = Mode::x_indexed;
    }
    if (mode == Mode::x_indexed) {
        indexed_operand(as, opcode);
        return;
    }
    Evaluation address = as.evaluate();
    as.object.emit(static_cast<std::uint8_t>(opcode + 0x10));
    as.object.emit_word(address.value);
}

void bit_operation(Assembler& as, std::uint8_t opcode, Mode mode, const ClassEncoding& form) {
    bool branch = form.encoding == Encoding::bit_branch;
    bool indexed = mode == Mode::x_indexed || mode == Mode::y_indexed;
    // The table holds the indexed opcode; the direct form is 8 lower for bit_modify and 12 lower
    // for bit_branch.
    if (!indexed)
        opcode = static_cast<std::uint8_t>(opcode - (branch ? 12 : 8));
    if (mode == Mode::x_indexed)
        as.line.cycles += 1;
    if (mode == Mode::y_indexed) {
        as.line.cycles += form.y_cycles;
        as.object.emit(form.prebyte_y);
    }
    as.object.emit(opcode);
    as.object.emit(static_cast<std::uint8_t>(as.evaluate().value));
    // This skips the comma and register letter of an indexed operand before the mask.
    if (indexed)
        as.operand.step(2);
    as.operand.skip_blanks();
    as.object.emit(static_cast<std::uint8_t>(as.evaluate().value));
    if (!branch)
        return;
    as.operand.skip_blanks();
    Evaluation target = as.evaluate();
    // `location` is already past the mask byte, so one more byte is the end of the instruction.
    // For a direct form at 0x200, the next address is 0x204.
    auto next = static_cast<std::uint16_t>(as.state.location + 1);
    auto offset = static_cast<std::int16_t>(target.value - next);
    bool out_of_range = offset < -128 || offset > 127;
    as.line.varies |= out_of_range;
    if (as.state.pass == 2 && out_of_range) {
        as.report.error("Branch out of Range");
        // This offset makes the branch target its own first byte: at 0x200 with next 0x204 it is
        // -4, emitted as 0xFC.
        offset = static_cast<std::int16_t>(as.state.line_address - next);
    }
    as.object.emit(static_cast<std::uint8_t>(offset));
}

} // namespace

void encode(Assembler& as, const MnemonicEntry& entry) {
    const ClassEncoding* form = find_class_encoding(entry.cls);
    if (form == nullptr)
        as.report.fatal("Error in Mnemonic table");
    auto opcode = static_cast<std::uint8_t>(entry.opcode);
    // The mode is computed for every encoding, though the inherent and relative forms ignore it.
    Mode mode = addressing_mode(as.operand.text());
    switch (form->encoding) {
    case Encoding::inherent:
        emit_prebyte(as, form->prebyte);
        as.object.emit(opcode);
        return;
    case Encoding::relative:
        relative(as, opcode);
        return;
    case Encoding::general:
        general(as, opcode, mode, *form);
        return;
    case Encoding::memory:
        memory(as, opcode, mode, *form);
        return;
    case Encoding::bit_modify:
    case Encoding::bit_branch:
        bit_operation(as, opcode, mode, *form);
        return;
    }
}

} // namespace okra
