// The work on one source line split into its fields.
#include "assembler.h"

#include <array>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace okra {

namespace {

// The operand, NUL-terminated, into `storage`. It lies in a line from the reader, which has
// `LineReader::readable` bytes from its start: a short operand is copied as one fixed block,
// which costs less than a loop that ends at an unknown count.
void copy_operand(std::array<char, LineReader::max_read + 1>& storage, std::string_view line,
                  std::string_view operand) {
    constexpr std::size_t block = 64;
    static_assert(block < LineReader::max_read + 1);
    std::size_t size = operand.size();
    // An empty operand may point nowhere; any other lies in the line.
    auto offset = size == 0 ? 0 : static_cast<std::size_t>(operand.data() - line.data());
    if (offset + block <= LineReader::readable && size < block) {
        const char* from = size == 0 ? line.data() : operand.data();
#if defined(__SSE2__)
        // Zeros from the end on, stored with the bytes 16 at a time: the encoder reads the
        // operand back 16 bytes at a time at once, and a read that overlaps a store of
        // another size (the NUL alone) waits for the store to reach the cache.
        const __m128i positions =
            _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        for (std::size_t at = 0; at < block; at += 16) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
            __m128i kept = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(size - at)), positions);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(storage.data() + at),
                             _mm_and_si128(bytes, kept));
        }
        return;
#else
        std::memcpy(storage.data(), from, block);
#endif
    } else {
        std::memcpy(storage.data(), operand.data(), size);
    }
    storage[size] = '\0';
}

} // namespace

void process_fields(Assembler& as, bool has_mnemonic, const MnemonicEntry* entry) {
    LineState& line = as.line;
    as.state.line_address = as.state.location;
    std::string_view operand = line.fields.operand; // shorter than a line
    copy_operand(line.operand_storage, line.text, operand);
    as.operand = Operand(std::string_view(line.operand_storage.data(), operand.size()));
    if (!has_mnemonic) {
        if (!line.fields.label.empty())
            as.symbols.define(line.fields.label, as.state.location);
        return;
    }
    if (entry == nullptr) {
        as.report.error("Unrecognized Mnemonic");
        return;
    }
    if (entry->cls == Class::pseudo) {
        process_pseudo_operation(as, static_cast<PseudoKind>(entry->opcode));
        return;
    }
    if (!line.fields.label.empty())
        as.symbols.define(line.fields.label, as.state.location);
    if (as.state.options.cycles)
        line.cycles = entry->cycles;
    encode(as, *entry);
}

} // namespace okra
