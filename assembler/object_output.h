// Every emitted byte passes here: both passes advance the location counter and keep the line's
// bytes (pass 1 for a replay, pass 2 for the listing); pass 2 builds S1 records for the object
// file.
#pragma once

#include "output_buffer.h"
#include "run_state.h"

#include <array>
#include <cstdint>
#include <span>

namespace okra {

class ObjectOutput {
  public:
    static constexpr std::size_t record_size = 32;
    static constexpr std::size_t listed_bytes = 64;

    ObjectOutput(RunState& state, OutputBuffer& object) : state_(state), object_(object) {}

    void emit(std::uint8_t byte);
    void emit_word(std::uint16_t word) {
        emit(static_cast<std::uint8_t>(word >> 8));
        emit(static_cast<std::uint8_t>(word));
    }
    // Replayed lines' bytes in pass 2 without a listing, which needs none of them kept: as
    // emitting them one by one would, a record's worth at a time.
    void emit_replayed(std::span<const std::uint8_t> bytes);
    void flush();
    void write_end_record();
    void start_pass_2() {
        count_ = 0;
        clear_line();
    }

    // The first 64 bytes emitted on the current line.
    std::span<const std::uint8_t> line_bytes() const { return {line_.data(), line_count_}; }
    void clear_line() { line_count_ = 0; }

  private:
    // Pass 2: the byte into the S1 record under way, at the location counter, which moves on.
    // emit_replayed does the same for many bytes; emitting through it costs emit its inlining
    // (5 % more instructions on a long source).
    void append_to_record(std::uint8_t byte) {
        record_[count_++] = byte;
        ++state_.location;
        if (count_ == record_size)
            flush();
    }

    RunState& state_;
    OutputBuffer& object_;
    std::array<std::uint8_t, record_size> record_{};
    std::size_t count_ = 0;
    std::uint16_t record_address_ = 0;
    std::array<std::uint8_t, listed_bytes> line_{};
    std::size_t line_count_ = 0;
};

} // namespace okra
