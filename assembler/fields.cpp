#include "fields.h"

#include "byte_search.h"
#include "char_class.h"

#include <bit>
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

// The eight bytes of `word` with A to Z made a to z, all at once.
std::uint64_t lower_case_word(std::uint64_t word) {
    using byte_search::ones;
    constexpr std::uint64_t high_bits = ones << 7;
    std::uint64_t low_seven = word & ~high_bits;
    std::uint64_t at_least_a = low_seven + ones * (0x80 - 'A');
    std::uint64_t above_z = low_seven + ones * (0x7F - 'Z');
    std::uint64_t upper = (at_least_a ^ above_z) & ~word & high_bits;
    return word | (upper >> 2);
}

std::size_t first(std::uint64_t mask) {
    return static_cast<std::size_t>(std::countr_zero(mask));
}

// Lines shorter than a window, whose mnemonic has at most eight characters: every field end
// from the masks of the blanks and the semicolons. The shortest window that holds the line
// costs the fewest compares.
template <std::size_t size>
bool split_short(std::string_view line, Fields& fields, std::array<char, 128>& storage) {
    static_assert(size < 64);
    const char* p = line.data();
    ByteWindow<size> window(p);
    // Bits at and past the end act as the end of every field; bit 63 is always among them.
    // Every position below is at most the line's length, so below 64.
    auto from = bits_from_below_64;
    std::uint64_t past_end = from(line.size());
    std::uint64_t blank = window.equal(' ', '\t');
    std::uint64_t field_end = blank | window.equal('\n') | past_end;
    std::uint64_t filled = ~blank | past_end;

    std::size_t label_end = first(field_end);
    std::size_t mnemonic_start = first(filled & from(label_end));
    std::size_t mnemonic_end = first(field_end & from(mnemonic_start));
    if (mnemonic_end - mnemonic_start > 8)
        return false;
    std::string_view label(p, label_end);
    if (!label.empty() && label.back() == ':')
        label.remove_suffix(1);
    fields.label = label;
    if (mnemonic_start < line.size() && p[mnemonic_start] == ';') {
        fields.mnemonic = {};
        fields.operand = {};
        return true;
    }

    std::uint64_t word;
    std::memcpy(&word, p + mnemonic_start, 8);
    word = lower_case_word(word);
    std::memcpy(storage.data(), &word, 8);
    fields.mnemonic = std::string_view(storage.data(), mnemonic_end - mnemonic_start);

    std::size_t operand_start = first(filled & from(mnemonic_end));
    std::size_t operand_end = first((window.equal(';') | past_end) & from(operand_start));
    fields.operand = std::string_view(p + operand_start, operand_end - operand_start);
    return true;
}

} // namespace

bool split_fields(std::string_view line, Fields& fields, std::array<char, 128>& storage) {
    if (line.empty() || line.front() == '*' || line.front() == ';') {
        fields = Fields{};
        return false;
    }
    if (line.size() < 16 ? split_short<16>(line, fields, storage)
                         : line.size() < 32 && split_short<32>(line, fields, storage))
        return true;
    fields = Fields{};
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
