// Pass 1's lines read, split into fields, looked up and, where a LineTrial can, assembled, a
// batch at a time. None of that depends on what the lines before did, so for a large source a
// second thread fills the batches while the assembling thread takes them ready-made. Whenever
// no batch is ready and none is being filled (no thread, or one that is not running), the
// assembling thread fills the next itself, through the same code.
#pragma once

#include "fields.h"
#include "host.h"
#include "line_reader.h"
#include "mnemonic_entry.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace okra {

// A source line as LineReader gives it, split_fields splits it and look_up_padded finds its
// mnemonic. The text stays valid until the next call of LineFeed::next after the line's batch.
struct FedLine {
    std::string_view text;
    Fields fields; // the mnemonic is left out: `entry` and `has_mnemonic` say what it named
    const MnemonicEntry* entry = nullptr; // nullptr for no mnemonic or an unknown one
    bool has_fields = false;              // false for a comment or an empty line
    bool has_mnemonic = false;
    bool finished = false;    // the reader found the end of the file with this line
    std::uint64_t source = 0; // source bytes the line took, newline included
    // Set when a LineTrial assembled the line: its bytes, the first in the low byte.
    bool assembled = false;
    std::uint8_t code_size = 0;
    std::uint64_t code = 0;
};

// Assembles lines apart from the run, on the thread that fills a batch.
class LineTrial {
  public:
    static constexpr std::size_t max_code = 8;

    virtual ~LineTrial() = default;
    // True, with the line's bytes, when they and all else the line does, but define its label
    // and move the location on by their count, depend on its text alone.
    virtual bool assemble(const FedLine& line, std::uint64_t& code, std::size_t& size) = 0;
};

class LineFeed {
  public:
    // A source already whole in memory and large enough to pay for a thread, on a machine
    // with a second processor.
    static bool worth_a_thread(const ByteSource& source);

    // `buffer` serves the reader as LineReader's does. With `threaded`, starts the thread;
    // throws std::system_error when it cannot. `trial`, when given, assembles lines as they
    // are read whenever that moves work off the assembling thread.
    LineFeed(ByteSource& source, std::vector<char>& buffer, bool threaded,
             LineTrial* trial = nullptr);
    // Stops the thread wherever it is.
    ~LineFeed();
    LineFeed(const LineFeed&) = delete;
    LineFeed& operator=(const LineFeed&) = delete;

    // The next line; false at the end of the file.
    bool next(FedLine& line);

    static constexpr std::size_t batch_lines = 1024;
    static constexpr std::size_t ring_batches = 64;

  private:
    // A line in 40 bytes: the fields as offsets into the text, which has at most 126 bytes.
    struct Packed {
        const char* text;
        const MnemonicEntry* entry;
        std::uint64_t source;
        std::uint64_t code;
        std::uint8_t code_size;
        std::uint8_t length;
        std::uint8_t label_length;
        std::uint8_t operand_at;
        std::uint8_t operand_length;
        std::uint8_t flags;
    };
    struct Batch {
        // Leaves `lines` as they are: zeroing the ring would cost the assembling thread the
        // pages the reading thread touches first otherwise.
        Batch() {}
        std::array<Packed, batch_lines> lines;
        std::size_t count = 0;
        bool last = false;
        // Lines the reader handed out in its own buffer, which the next line overwrites.
        std::vector<std::array<char, 128>> copies;
    };

    void produce();
    // With `try_lines`, the trial assembles what it can.
    void fill(Batch& batch, bool try_lines);
    // Fills the next batch of the ring, with `lock` held on entry and on return but not
    // while filling.
    void fill_next(std::unique_lock<std::mutex>& lock, bool try_lines);
    // Gives the current batch back and takes the next; false at the end.
    bool take_next_batch();
    // Waits a short while, with `lock` released, until `busy()` is false: true when it is.
    template <typename Busy> static bool spin_while(std::unique_lock<std::mutex>& lock, Busy busy);

    ByteSource& source_;
    LineTrial* trial_;
    LineReader reader_;       // used by whichever thread fills a batch
    std::uint64_t taken_ = 0; // source bytes of the lines filled in so far
    std::vector<Batch> ring_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Changed under `mutex_`; the atomic ones are also read while spinning.
    std::atomic<std::uint64_t> produced_ = 0; // batches filled
    std::uint64_t consumed_ = 0;              // batches given back
    std::atomic<bool> filling_ = false;       // a thread is filling the next batch
    bool reader_done_ = false;                // the last batch is filled
    bool producer_waiting_ = false;
    bool consumer_waiting_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;

    Batch* current_ = nullptr; // the consumer's batch
    std::size_t at_ = 0;

    std::jthread thread_; // last: it starts once everything above is ready
};

} // namespace okra
