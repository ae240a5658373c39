#include "help_file.h"

namespace vintrel {

namespace {

struct Line {
    std::string text;
    bool read = false; // false at the end of the file
};

// The rest of an over-long line is skipped, so one file line is one screen line.
Line read_line(std::istream& in) {
    Line line;
    std::istream::int_type c;
    while ((c = in.get()) != std::istream::traits_type::eof()) {
        line.read = true;
        if (c == '\n') {
            break;
        }
        if (line.text.size() <= kHelpLineWidth) { // one spare for a carriage return
            line.text += static_cast<char>(c);
        }
    }
    if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
    }
    if (line.text.size() > kHelpLineWidth) {
        line.text.resize(kHelpLineWidth);
    }
    return line;
}

bool is_marker(const std::string& text) {
    return !text.empty() && (text[0] == kPageMarker || text[0] == kTopicEndMarker);
}

std::uint64_t position(std::istream& in) {
    const auto p = in.tellg();
    return p < 0 ? 0 : static_cast<std::uint64_t>(p);
}

// Call after position(): peeking at the end sets eofbit, after which tellg fails.
bool at_end(std::istream& in) {
    return in.peek() == std::istream::traits_type::eof();
}

} // namespace

HelpPage read_help_page(std::istream& in, std::uint64_t start) {
    HelpPage page;
    in.clear();
    in.seekg(static_cast<std::streamoff>(start));
    if (!in) {
        in.clear();
        return page;
    }
    const Line heading = read_line(in);
    page.heading = heading.text;
    if (!heading.read) {
        return page;
    }
    while (page.lines.size() < kHelpPageLines) {
        Line line = read_line(in);
        if (!line.read) {
            return page; // the file ended inside the topic: nothing more to show
        }
        if (is_marker(line.text)) {
            page.next = position(in);
            page.more = line.text[0] == kPageMarker && !at_end(in);
            in.clear();
            return page;
        }
        page.lines.push_back(std::move(line.text));
    }
    // A full page: a marker right after it still decides, so it never becomes a heading.
    page.next = position(in);
    if (at_end(in)) {
        in.clear();
        return page;
    }
    const Line after = read_line(in);
    if (is_marker(after.text)) {
        page.next = position(in);
        page.more = after.text[0] == kPageMarker && !at_end(in);
    } else {
        page.more = true;
    }
    in.clear();
    return page;
}

} // namespace vintrel
