#include "fields.h"

namespace okra {

bool split_fields(std::string_view line, Fields& fields, std::array<char, 128>& storage) {
    fields = Fields{};
    if (line.empty() || line.front() == '*' || line.front() == ';')
        return false;
    std::size_t i = 0;
    while (i < line.size() && !is_field_end(line[i]))
        ++i;
    std::string_view label = line.substr(0, i);
    if (!label.empty() && label.back() == ':')
        label.remove_suffix(1);
    fields.label = label;

    while (i < line.size() && is_blank(line[i]))
        ++i;
    if (i < line.size() && line[i] == ';')
        return true;
    std::size_t length = 0;
    while (i < line.size() && !is_field_end(line[i]) && length < storage.size()) {
        char c = line[i++];
        storage[length++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    fields.mnemonic = std::string_view(storage.data(), length);

    while (i < line.size() && is_blank(line[i]))
        ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ';')
        ++i;
    fields.operand = line.substr(start, i - start);
    return true;
}

} // namespace okra
