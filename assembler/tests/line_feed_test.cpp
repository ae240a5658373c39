// Pass 1's lines come in batches, filled on a second thread for a large source: every line
// must arrive as reading, splitting and looking it up one at a time gives it.
#include "fields.h"
#include "line_feed.h"
#include "line_reader.h"
#include "mnemonic_entry.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace okra {
namespace {

using test::ChunkedSource;

struct Seen {
    std::string text;
    bool has_fields;
    std::string label;
    std::string operand;
    bool has_mnemonic;
    const MnemonicEntry* entry;
    bool finished;
    std::uint64_t source;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << '"' << seen.text << "\" label \"" << seen.label << "\" operand \"" << seen.operand
               << "\" source " << seen.source << (seen.finished ? " end" : "");
}

// One line at a time, as pass 2 does it.
std::vector<Seen> read_one_by_one(const std::string& text) {
    ChunkedSource source(text, 0);
    std::vector<char> buffer;
    LineReader reader(source, buffer);
    std::vector<Seen> lines;
    std::uint64_t before = 0;
    std::array<char, 128> storage{};
    for (std::string_view line; reader.next(line); before = reader.consumed()) {
        Fields fields;
        bool has_fields = split_fields(line, fields, storage);
        bool has_mnemonic = has_fields && !fields.mnemonic.empty();
        lines.push_back({std::string(line), has_fields, std::string(fields.label),
                         std::string(fields.operand), has_mnemonic,
                         has_mnemonic ? look_up_padded(fields.mnemonic) : nullptr,
                         reader.finished(), reader.consumed() - before});
    }
    return lines;
}

std::vector<Seen> read_fed(const std::string& text, std::size_t chunk, bool threaded) {
    ChunkedSource source(text, chunk);
    std::vector<char> buffer;
    LineFeed feed(source, buffer, threaded);
    std::vector<Seen> lines;
    for (FedLine line; feed.next(line);)
        lines.push_back({std::string(line.text), line.has_fields, std::string(line.fields.label),
                         std::string(line.fields.operand), line.has_mnemonic, line.entry,
                         line.finished, line.source});
    return lines;
}

// More lines than the ring of batches holds, of every kind the reader and the splitter treat
// apart: carriage returns, a NUL, lines longer than a read, long and unknown mnemonics.
std::string varied_source(int lines) {
    const std::string kinds[] = {
        "start\tldaa\t#$41\t; load\n",
        "\tstaa\t0,x\r\n",
        "* a comment\n",
        "\n",
        "alone:\n",
        " brset dp9 $10 far ; bits\n",
        std::string("\tnop\0hidden after the NUL\n", 26),
        "\t" + std::string(140, 'x') + " long line\n",
        " fcc /" + std::string(100, 'z') + "/ ; longer than a read with its comment\n",
        " averyverylongmnemonic op\n",
        " LDAB dp0\n",
        " rmb 4\r\r\n",
    };
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += kinds[static_cast<std::size_t>(i) % std::size(kinds)];
    return text;
}

TEST(LineFeed, GivesEveryLineAsReadingItAloneDoes) {
    const std::string endings[] = {"", " last without newline", "last\x1a after the end\n"};
    for (const std::string& ending : endings) {
        int lines = static_cast<int>(LineFeed::batch_lines * LineFeed::ring_batches * 3 / 2);
        std::string text = varied_source(lines) + ending;
        std::vector<Seen> expected = read_one_by_one(text);
        ASSERT_GT(expected.size(), LineFeed::batch_lines * LineFeed::ring_batches);
        for (bool threaded : {false, true})
            for (std::size_t chunk : {0u, 1000u}) {
                SCOPED_TRACE("ending \"" + ending.substr(0, 5) + "\" threaded " +
                             std::to_string(threaded) + " chunk " + std::to_string(chunk));
                std::vector<Seen> fed = read_fed(text, chunk, threaded);
                ASSERT_EQ(fed.size(), expected.size());
                for (std::size_t i = 0; i < fed.size(); ++i)
                    ASSERT_EQ(fed[i], expected[i]) << "line " << i + 1;
            }
    }
}

TEST(LineFeed, EmptySourceGivesNoLine) {
    for (bool threaded : {false, true})
        EXPECT_TRUE(read_fed("", 0, threaded).empty());
}

// The assembler may stop in the middle of a file (a fatal error): the thread must stop too,
// whether it is filling a batch or waiting for room.
TEST(LineFeed, LeavingEarlyStopsTheThread) {
    std::string text =
        varied_source(static_cast<int>(3 * LineFeed::batch_lines * LineFeed::ring_batches));
    for (std::size_t taken : {0u, 1u, 5000u}) {
        ChunkedSource source(text, 0);
        std::vector<char> buffer;
        LineFeed feed(source, buffer, true);
        FedLine line;
        for (std::size_t i = 0; i < taken; ++i)
            ASSERT_TRUE(feed.next(line));
    }
}

} // namespace
} // namespace okra
