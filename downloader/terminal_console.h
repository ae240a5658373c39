// The process's console: stdout and stdin. On a terminal the progress field is rewritten in
// place (carriage return, cursor forward); otherwise each line is written once, as it finally
// reads. The Esc test reads stdin, when it is a terminal, without waiting and without echo.
#pragma once

#include "line_console.h"

#include <memory>
#include <mutex>
#include <optional>
#include <termios.h>

namespace morvelin {

class TerminalConsole : public Console {
  public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void Write(std::string_view cp437) override;
    void WriteUtf8(std::string_view utf8) override;
    void WriteGlyph(std::uint8_t byte) override;
    void SaveField() override;
    void ToField() override;
    void ClearToEnd() override;
    std::optional<std::uint8_t> ReadKey() override;

    // Gives stdin its modes back and writes out an unfinished line. Safe to call more than once.
    void Restore() noexcept;

  private:
    std::optional<std::uint8_t> ReadTerminalKey();
    void Emit(std::string_view bytes);

    std::unique_ptr<LineConsole> lines_; // when stdout is not a terminal
    std::size_t column_ = 0;             // when it is
    std::size_t field_ = 0;

    bool stdin_is_terminal_ = false;
    std::mutex stdin_mutex_;
    std::optional<termios> stdin_found_; // set once the key test changed the modes
    bool restored_ = false;
};

} // namespace morvelin
