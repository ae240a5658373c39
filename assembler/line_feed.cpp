#include "line_feed.h"

#include <chrono>
#include <functional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace okra {

namespace {

// Below this the thread's start costs about what it saves.
constexpr std::size_t smallest_source = 256 * 1024;

// A batch is filled in a few tens of microseconds; waking a sleeping thread on a virtual
// machine whose idle processor has stopped can take longer than that.
constexpr auto spin_limit = std::chrono::microseconds(200);

enum : std::uint8_t { has_fields = 1, has_mnemonic = 2, finished = 4, assembled = 8 };

// Batches ready when the reading thread starts on the next for it to assemble lines too: with
// fewer, the assembling thread would soon have to wait.
constexpr std::uint64_t lead_for_trials = 8;

} // namespace

bool LineFeed::worth_a_thread(const ByteSource& source) {
    return source.contents().size() >= smallest_source && std::thread::hardware_concurrency() > 1;
}

LineFeed::LineFeed(ByteSource& source, std::vector<char>& buffer, bool threaded, LineTrial* trial)
    : source_(source), trial_(trial), reader_(source, buffer), ring_(threaded ? ring_batches : 1) {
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

void LineFeed::fill(Batch& batch, bool try_lines) {
    std::string_view whole = source_.contents();
    std::less<const char*> below;
    FedLine fed;
    Fields& fields = fed.fields;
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
        line.label_length = line.operand_at = line.operand_length = line.code_size = 0;
        line.code = 0;
        if (!split_fields(text, fields, mnemonic))
            continue;
        line.flags |= has_fields;
        line.label_length = static_cast<std::uint8_t>(fields.label.size());
        if (!fields.operand.empty()) {
            line.operand_at = static_cast<std::uint8_t>(fields.operand.data() - text.data());
            line.operand_length = static_cast<std::uint8_t>(fields.operand.size());
        }
        if (fields.mnemonic.empty())
            continue;
        line.flags |= has_mnemonic;
        line.entry = look_up_padded(fields.mnemonic);
        if (!try_lines || line.entry == nullptr)
            continue;
        fed.text = text;
        fed.entry = line.entry;
        fed.has_fields = fed.has_mnemonic = true;
        std::size_t size = 0;
        if (trial_->assemble(fed, line.code, size)) {
            line.flags |= assembled;
            line.code_size = static_cast<std::uint8_t>(size);
        }
    }
}

void LineFeed::fill_next(std::unique_lock<std::mutex>& lock, bool try_lines) {
    Batch& batch = ring_[produced_ % ring_.size()];
    filling_ = true;
    lock.unlock();
    try {
        fill(batch, try_lines && trial_ != nullptr);
    } catch (...) {
        lock.lock();
        filling_ = false;
        throw;
    }
    lock.lock();
    reader_done_ = batch.last;
    ++produced_;
    filling_ = false;
}

template <typename Busy> bool LineFeed::spin_while(std::unique_lock<std::mutex>& lock, Busy busy) {
    lock.unlock();
    auto start = std::chrono::steady_clock::now();
    bool ended = false;
    for (unsigned round = 1;; ++round) {
        if (!busy()) {
            ended = true;
            break;
        }
#if defined(__SSE2__)
        _mm_pause();
#endif
        if (round % 64 == 0 && std::chrono::steady_clock::now() - start > spin_limit)
            break;
    }
    lock.lock();
    return ended;
}

void LineFeed::produce() {
    std::unique_lock lock(mutex_);
    try {
        for (;;) {
            producer_waiting_ = true;
            changed_.wait(lock, [this] {
                return stop_ || reader_done_ || produced_ - consumed_ < ring_.size();
            });
            producer_waiting_ = false;
            if (stop_ || reader_done_)
                return;
            if (filling_) {
                // The assembling thread is filling one itself: the next is this thread's
                // as soon as it is done.
                if (!spin_while(lock, [this] { return filling_.load(); })) {
                    producer_waiting_ = true;
                    changed_.wait(lock, [this] { return stop_ || !filling_; });
                    producer_waiting_ = false;
                }
                continue;
            }
            // Assembling lines here pays only while the assembling thread has batches to go on
            // with meanwhile.
            fill_next(lock, produced_ - consumed_ >= lead_for_trials);
            if (consumer_waiting_)
                changed_.notify_all();
        }
    } catch (...) {
        failure_ = std::current_exception();
        changed_.notify_all();
    }
}

bool LineFeed::take_next_batch() {
    std::unique_lock lock(mutex_);
    if (current_ != nullptr) {
        if (current_->last)
            return false;
        ++consumed_;
        // Waking the thread costs a system call: only once half the ring is free.
        if (producer_waiting_ && produced_ - consumed_ <= ring_.size() / 2)
            changed_.notify_all();
    }
    while (produced_ == consumed_) {
        if (failure_)
            std::rethrow_exception(failure_);
        if (!filling_) {
            // No thread, or one that has fallen behind: this thread reads the batch itself,
            // and assembles lines as it reads them only when there is no thread (a small
            // source, which then takes the same path as a large one).
            fill_next(lock, !thread_.joinable());
            if (producer_waiting_)
                changed_.notify_all();
        } else if (!spin_while(lock, [this] { return filling_ && produced_ == consumed_; })) {
            consumer_waiting_ = true;
            changed_.wait(lock);
            consumer_waiting_ = false;
        }
    }
    current_ = &ring_[consumed_ % ring_.size()];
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
    line.assembled = (packed.flags & assembled) != 0;
    line.code_size = packed.code_size;
    line.code = packed.code;
    return true;
}

} // namespace okra
