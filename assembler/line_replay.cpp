#include "line_replay.h"

#include <algorithm>
#include <new>

namespace okra {

namespace {

// Room for `more` elements; at least doubling, so that many small files cost no more copying
// than one large one.
template <typename Vector> void make_room(Vector& vector, std::size_t more) {
    if (vector.capacity() - vector.size() < more)
        vector.reserve(std::max(vector.size() + more, 2 * vector.capacity()));
}

} // namespace

void LineReplay::expect(std::size_t bytes) {
    // A line emits at most a byte per character. A run is a line to repeat and one to
    // assemble again, seldom fewer than eight characters together. Only a hint: a source too
    // large to reserve for grows the records as it goes.
    try {
        make_room(runs_, bytes / 8 + 1);
        make_room(bytes_, bytes);
    } catch (const std::bad_alloc&) {
    }
}

void LineReplay::start_file() {
    file_starts_.push_back({runs_.size(), bytes_.size()});
    runs_.emplace_back();
}

void LineReplay::record(bool replayable, bool label, std::uint16_t location,
                        std::span<const std::uint8_t> bytes, std::uint64_t source) {
    constexpr std::uint32_t most = ~std::uint32_t{0};
    Run* run = &runs_.back();
    if (!replayable || bytes.size() > max_bytes || source > most) {
        if (run->again == most)
            run = &runs_.emplace_back();
        ++run->again;
        return;
    }
    // A repeatable line opens a new run after lines to assemble again, wherever it does not
    // start at the end of the run's bytes, and before a count would overflow.
    if (run->again != 0 || static_cast<std::uint16_t>(run->location + run->bytes) != location ||
        run->lines == 0 || run->lines == most || run->bytes > most - bytes.size() ||
        run->source > most - source) {
        if (run->lines != 0 || run->again != 0)
            run = &runs_.emplace_back();
        *run = Run{0, 0, 0, 0, 0, location};
    }
    ++run->lines;
    run->labels += label;
    run->bytes += static_cast<std::uint32_t>(bytes.size());
    run->source += static_cast<std::uint32_t>(source);
    // A few bytes a line: one at a time beats the library call a range insert makes.
    for (std::uint8_t byte : bytes)
        bytes_.push_back(byte);
}

template <typename Vector>
std::span<const typename Vector::value_type> LineReplay::file_part(const Vector& all,
                                                                   std::size_t FileStart::*start,
                                                                   std::uint32_t file_index) const {
    if (file_index == 0 || file_index > file_starts_.size())
        return {};
    std::size_t first = file_starts_[file_index - 1].*start;
    std::size_t last =
        file_index < file_starts_.size() ? file_starts_[file_index].*start : all.size();
    return {all.data() + first, last - first};
}

std::span<const LineReplay::Run> LineReplay::runs(std::uint32_t file_index) const {
    return file_part(runs_, &FileStart::run, file_index);
}

std::span<const std::uint8_t> LineReplay::bytes(std::uint32_t file_index) const {
    return file_part(bytes_, &FileStart::byte, file_index);
}

} // namespace okra
