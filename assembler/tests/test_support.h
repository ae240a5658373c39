// Helpers shared by the okra unit tests.
#pragma once

#include "host.h"
#include "okra.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace okra::test {

// Hands out at most `chunk` bytes per read, to cross every buffer boundary; chunk 0 offers all
// the bytes in memory at once, as a mapped file does.
class ChunkedSource : public ByteSource {
  public:
    ChunkedSource(std::string text, std::size_t chunk)
        : text_(std::move(text)), chunk_(chunk), exact_(text_.begin(), text_.end()) {}
    // From a block of the exact size, so that the sanitizer sees a read past the end.
    std::string_view contents() const override {
        return chunk_ == 0 ? std::string_view(exact_.data(), exact_.size()) : std::string_view();
    }
    std::size_t read(char* buffer, std::size_t size) override {
        std::size_t count = std::min({size, chunk_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, count);
        at_ += count;
        return count;
    }

  private:
    std::string text_;
    std::size_t chunk_;
    std::vector<char> exact_;
    std::size_t at_ = 0;
};

// The data bytes of every S1 record in file order, and the record headers ("S1 count address").
struct DecodedObject {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> records; // e.g. "8000:06"
    bool ends_with_end_record = false;
};

DecodedObject decode_object(const std::string& object);

// Assembles one source file named "t.asm" with the given options after it.
RunResult assemble(const std::string& source, const std::vector<std::string>& options = {});

// "86 41" -> {0x86, 0x41}
std::vector<std::uint8_t> hex_bytes(const std::string& text);

// The lines of the output that are neither the banner nor the summary.
std::vector<std::string> output_lines(const std::string& output);

} // namespace okra::test
