/*
 * Keeps the cursor's line in a ScreenLine and prints it to the stream only when a newline arrives
 * or Finish is called, so jumps back to the progress field rewrite cells in place instead of
 * emitting control sequences. Every public edit takes the mutex, and EndLine relies on it being
 * held.
 */
#include "line_console.h"

#include "cp437.h"

namespace morvelin {

LineConsole::LineConsole(std::ostream& out, KeySource keys) : out_(out), keys_(std::move(keys)) {}

// Runs with the mutex already held by its callers; the flush puts each finished line out at once,
// also when out_ is a pipe.
void LineConsole::EndLine() {
    out_ << line_.Take() << '\n';
    out_.flush();
}

void LineConsole::Write(std::string_view cp437) {
    std::lock_guard lock(mutex_);
    for (char ch : cp437) {
        if (ch == '\n') {
            EndLine();
        } else if (ch == '\a') {
            line_.PutBell();
        } else {
            line_.PutGlyph(Cp437Glyph(static_cast<std::uint8_t>(ch)));
        }
    }
}

void LineConsole::WriteUtf8(std::string_view utf8) {
    std::lock_guard lock(mutex_);
    line_.PutUtf8(utf8);
}

void LineConsole::WriteGlyph(std::uint8_t byte) {
    std::lock_guard lock(mutex_);
    line_.PutGlyph(Cp437Glyph(byte));
}

void LineConsole::SaveField() {
    std::lock_guard lock(mutex_);
    field_ = line_.cursor();
}

void LineConsole::ToField() {
    std::lock_guard lock(mutex_);
    line_.MoveTo(field_);
}

void LineConsole::ClearToEnd() {
    std::lock_guard lock(mutex_);
    line_.ClearToEnd();
}

std::optional<std::uint8_t> LineConsole::ReadKey() {
    // Without a key source there is never a key, so an Esc test in a wait can never end it.
    return keys_ ? keys_() : std::nullopt;
}

void LineConsole::Finish() {
    std::lock_guard lock(mutex_);
    if (!line_.empty()) {
        EndLine();
    }
}

} // namespace morvelin
