/*
 * Turns emitted bytes into S1 records of up to 32 data bytes, and keeps each line's first 64
 * bytes. In pass 2, emit and emit_replayed fill record_, and a full record or a call to flush
 * writes it out. flush then sets record_address_ to the location counter, so the next record
 * starts where the bytes continue.
 */
#include "object_output.h"

#include <algorithm>
#include <cstring>

namespace okra {

void ObjectOutput::emit(std::uint8_t byte) {
    // Pass 1 keeps the line's bytes for a replay, pass 2 for the listing.
    if (line_count_ < listed_bytes)
        line_[line_count_++] = byte;
    if (state_.pass == 2)
        append_to_record(byte);
    else
        ++state_.location;
}

void ObjectOutput::emit_replayed(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // Copies no more than the record still has room for, so one call can span several records.
        std::size_t count = std::min(bytes.size(), record_size - count_);
        std::memcpy(record_.data() + count_, bytes.data(), count);
        count_ += count;
        state_.location = static_cast<std::uint16_t>(state_.location + count);
        bytes = bytes.subspan(count);
        if (count_ == record_size)
            flush();
    }
}

void ObjectOutput::flush() {
    if (state_.pass != 2)
        return;
    if (count_ != 0) {
        // The count covers the two address bytes and the checksum as well as the data.
        auto length = static_cast<std::uint8_t>(count_ + 3);
        auto high = static_cast<std::uint8_t>(record_address_ >> 8);
        auto low = static_cast<std::uint8_t>(record_address_);
        unsigned sum = length + high + low;
        // "S1", count, address, up to 32 data bytes, checksum, CR LF
        std::array<char, 2 + 2 + 4 + 2 * record_size + 2 + 2> line;
        char* out = line.data();
        *out++ = 'S';
        *out++ = '1';
        for (std::uint8_t byte : {length, high, low}) {
            OutputBuffer::hex2_upper(out, byte);
            out += 2;
        }
        OutputBuffer::hex_upper(out, std::span(record_.data(), count_));
        out += 2 * count_;
        for (std::size_t i = 0; i < count_; ++i)
            sum += record_[i];
        // The checksum is the one's complement of the low byte of the sum of count, address and
        // data.
        OutputBuffer::hex2_upper(out, static_cast<std::uint8_t>(~sum));
        out += 2;
        *out++ = '\r';
        *out++ = '\n';
        object_.put(std::string_view(line.data(), static_cast<std::size_t>(out - line.data())));
        count_ = 0;
    }
    record_address_ = state_.location;
}

void ObjectOutput::write_end_record() {
    // A fixed end record with start address zero.
    object_.put("S9030000FC\r\n");
}

} // namespace okra
