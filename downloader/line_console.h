// A console that writes each line as the screen finally shows it, without escape sequences:
// for output to a pipe or a file, and for tests.
#pragma once

#include "console.h"
#include "screen_line.h"

#include <functional>
#include <mutex>
#include <ostream>

namespace morvelin {

class LineConsole : public Console {
  public:
    using KeySource = std::function<std::optional<std::uint8_t>()>;

    LineConsole(std::ostream& out, KeySource keys);

    void Write(std::string_view cp437) override;
    void WriteUtf8(std::string_view utf8) override;
    void WriteGlyph(std::uint8_t byte) override;
    void SaveField() override;
    void ToField() override;
    void ClearToEnd() override;
    std::optional<std::uint8_t> ReadKey() override;

    // Writes out a line that has not been ended yet (at the end of the process).
    void Finish();

  private:
    void EndLine();

    std::mutex mutex_; // Finish may come from the signal watcher
    std::ostream& out_;
    KeySource keys_;
    ScreenLine line_;
    std::size_t field_ = 0;
};

} // namespace morvelin
