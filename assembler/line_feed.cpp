#include "line_feed.h"

#include <functional>

namespace okra {

namespace {

// Below this the thread's start costs about what it saves.
constexpr std::size_t smallest_source = 256 * 1024;

enum : std::uint8_t { has_fields = 1, has_mnemonic = 2, finished = 4 };

} // namespace

bool LineFeed::worth_a_thread(const ByteSource& source) {
    return source.contents().size() >= smallest_source && std::thread::hardware_concurrency() > 1;
}

LineFeed::LineFeed(ByteSource& source, std::vector<char>& buffer, bool threaded)
    : source_(source), reader_(source, buffer), threaded_(threaded),
      ring_(threaded ? ring_batches : 1) {
    if (threaded)
        thread_ = std::jthread([this] { produce(); });
}

LineFeed::~LineFeed() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
}

void LineFeed::fill(Batch& batch) {
    std::string_view whole = source_.contents();
    std::less<const char*> below;
    Fields fields;
    std::array<char, 128> mnemonic{};
    std::string_view text;
    batch.count = 0;
    batch.last = false;
    batch.copies.clear();
    while (batch.count < batch_lines) {
        if (!reader_.next(text)) {
            batch.last = true;
            return;
        }
        // Text in the reader's own buffer would be overwritten by the next line.
        if (below(text.data(), whole.data()) || !below(text.data(), whole.data() + whole.size())) {
            if (batch.copies.capacity() == 0)
                batch.copies.reserve(batch_lines); // never moved once lines point into it
            char* copy = batch.copies.emplace_back().data();
            std::copy(text.begin(), text.end(), copy);
            text = std::string_view(copy, text.size());
        }
        Packed& line = batch.lines[batch.count++];
        line.text = text.data();
        line.length = static_cast<std::uint8_t>(text.size());
        line.source = reader_.consumed() - taken_;
        taken_ = reader_.consumed();
        line.flags = reader_.finished() ? finished : 0;
        line.entry = nullptr;
        line.label_length = line.operand_at = line.operand_length = 0;
        if (!split_fields(text, fields, mnemonic))
            continue;
        line.flags |= has_fields;
        line.label_length = static_cast<std::uint8_t>(fields.label.size());
        if (!fields.operand.empty()) {
            line.operand_at = static_cast<std::uint8_t>(fields.operand.data() - text.data());
            line.operand_length = static_cast<std::uint8_t>(fields.operand.size());
        }
        if (!fields.mnemonic.empty()) {
            line.flags |= has_mnemonic;
            line.entry = look_up_padded(fields.mnemonic);
        }
    }
}

void LineFeed::produce() {
    try {
        for (bool last = false; !last;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                producer_waiting_ = true;
                changed_.wait(lock,
                              [this] { return stop_ || produced_ - consumed_ < ring_batches; });
                producer_waiting_ = false;
                if (stop_)
                    return;
                batch = &ring_[produced_ % ring_batches];
            }
            // The consumer does not touch this batch until `produced_` counts it.
            fill(*batch);
            last = batch->last;
            bool wake;
            {
                std::lock_guard lock(mutex_);
                ++produced_;
                wake = consumer_waiting_;
            }
            if (wake)
                changed_.notify_all();
        }
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        changed_.notify_all();
    }
}

bool LineFeed::take_next_batch() {
    if (threaded_)
        return take_next_batch_from_thread();
    if (current_ != nullptr && current_->last)
        return false;
    current_ = &ring_.front();
    fill(*current_);
    at_ = 0;
    return true;
}

bool LineFeed::take_next_batch_from_thread() {
    bool wake = false;
    std::unique_lock lock(mutex_);
    if (current_ != nullptr) {
        if (current_->last)
            return false;
        ++consumed_;
        // Waking the reader costs a system call: only once half the ring is free.
        wake = producer_waiting_ && produced_ - consumed_ <= ring_batches / 2;
    }
    if (wake) {
        lock.unlock();
        changed_.notify_all();
        lock.lock();
    }
    consumer_waiting_ = true;
    changed_.wait(lock, [this] { return produced_ > consumed_ || failure_; });
    consumer_waiting_ = false;
    if (produced_ == consumed_)
        std::rethrow_exception(failure_);
    current_ = &ring_[consumed_ % ring_batches];
    at_ = 0;
    return true;
}

bool LineFeed::next(FedLine& line) {
    while (current_ == nullptr || at_ == current_->count)
        if (!take_next_batch())
            return false;
    const Packed& packed = current_->lines[at_++];
    line.text = std::string_view(packed.text, packed.length);
    line.fields.label = std::string_view(packed.text, packed.label_length);
    line.fields.operand = std::string_view(packed.text + packed.operand_at, packed.operand_length);
    line.entry = packed.entry;
    line.has_fields = (packed.flags & has_fields) != 0;
    line.has_mnemonic = (packed.flags & has_mnemonic) != 0;
    line.finished = (packed.flags & finished) != 0;
    line.source = packed.source;
    return true;
}

} // namespace okra
