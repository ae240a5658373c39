// The help reader on arbitrary files: the first four bytes pick a start offset, the rest is the
// file. From there and from every topic offset it walks the pages a user could reach and checks
// what the viewer relies on: no line wider than the screen, at most 22 lines a page, and a next
// page that lies ahead of the current one inside the file.
#include "help_file.h"
#include "help_topics.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

void walk(std::istringstream& in, std::uint64_t start, std::uint64_t size) {
    std::uint64_t at = start;
    for (int page = 0; page < 10; ++page) {
        const vintrel::HelpPage p = vintrel::read_help_page(in, at);
        check(p.heading.size() <= vintrel::kHelpLineWidth);
        check(p.lines.size() <= vintrel::kHelpPageLines);
        for (const auto& line : p.lines) {
            check(line.size() <= vintrel::kHelpLineWidth);
        }
        if (!p.more) {
            return;
        }
        check(p.next > at && p.next <= size);
        at = p.next;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::uint32_t pick = static_cast<std::uint32_t>(data[0]) | data[1] << 8 | data[2] << 16 |
                               static_cast<std::uint32_t>(data[3]) << 24;
    const std::string file(reinterpret_cast<const char*>(data) + 4, size - 4);
    std::istringstream in(file);
    walk(in, pick % (file.size() + 8), file.size());
    walk(in, pick, file.size());
    for (const std::uint32_t offset : vintrel::kHelpTopicOffsets) {
        walk(in, offset, file.size());
    }
    return 0;
}
