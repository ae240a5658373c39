#include "fields.h"

#include "char_class.h"

#include <cstring>

namespace okra {

namespace {

// A to Z become a to z; every other byte stays.
constexpr std::array<char, 256> lower_case = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] =
            static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return table;
}();

} // namespace

bool split_fields(std::string_view line, Fields& fields, std::array<char, 128>& storage) {
    fields = Fields{};
    if (line.empty() || line.front() == '*' || line.front() == ';')
        return false;
    const char* p = line.data();
    const char* end = p + line.size();
    while (p != end && !has_class(*p, char_class::field_end))
        ++p;
    std::string_view label(line.data(), static_cast<std::size_t>(p - line.data()));
    if (!label.empty() && label.back() == ':')
        label.remove_suffix(1);
    fields.label = label;

    while (p != end && has_class(*p, char_class::blank))
        ++p;
    if (p != end && *p == ';')
        return true;
    char* out = storage.data();
    const char* mnemonic_end =
        end - p > static_cast<std::ptrdiff_t>(storage.size()) ? p + storage.size() : end;
    while (p != mnemonic_end && !has_class(*p, char_class::field_end))
        *out++ = lower_case[static_cast<unsigned char>(*p++)];
    fields.mnemonic =
        std::string_view(storage.data(), static_cast<std::size_t>(out - storage.data()));

    while (p != end && has_class(*p, char_class::blank))
        ++p;
    const void* comment = std::memchr(p, ';', static_cast<std::size_t>(end - p));
    const char* operand_end = comment != nullptr ? static_cast<const char*>(comment) : end;
    fields.operand = std::string_view(p, static_cast<std::size_t>(operand_end - p));
    return true;
}

} // namespace okra
