#include "trial_assembly.h"

#include "encoding_classes.h"

namespace okra {

namespace {

// Branches count from the location ('*' names it too); the pseudo-operations but data
// move it, define symbols or set options.
bool stands_alone(const MnemonicEntry& entry) {
    if (entry.cls == Class::pseudo) {
        auto kind = static_cast<PseudoKind>(entry.opcode);
        return kind == PseudoKind::bytes || kind == PseudoKind::words ||
               kind == PseudoKind::char_string;
    }
    const ClassEncoding* form = find_class_encoding(entry.cls);
    return form != nullptr && form->encoding != Encoding::relative &&
           form->encoding != Encoding::bit_branch;
}

} // namespace

bool TrialAssembly::assemble(const FedLine& line, std::uint64_t& code, std::size_t& size) {
    if (!stands_alone(*line.entry) || line.fields.operand.find('*') != std::string_view::npos)
        return false;
    as_.line.text = line.text;
    as_.line.fields.operand = line.fields.operand;
    as_.state.location = 0;
    as_.object.clear_line();
    as_.line.varies = false;
    long messages = as_.report.messages();
    std::size_t forward = as_.symbols.forward_count();
    try {
        process_fields(as_, true, line.entry);
    } catch (const FatalError&) {
        return false;
    }
    // The table stays empty: every symbol the operand names is a forward reference.
    bool names_symbol = as_.symbols.forward_count() != forward;
    if (names_symbol)
        as_.symbols.forget_forward_references();
    auto bytes = as_.object.line_bytes();
    if (names_symbol || as_.line.varies || as_.report.messages() != messages ||
        bytes.size() > max_code || bytes.size() != as_.state.location)
        return false;
    code = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        code |= std::uint64_t{bytes[i]} << (8 * i);
    size = bytes.size();
    return true;
}

} // namespace okra
