/*
 * Drives the process console on stdout and stdin. When stdout is not a terminal, every call is
 * forwarded to the LineConsole made in the constructor. Otherwise glyphs are written straight out
 * and column_ follows the cursor, so ToField can go back to the column SaveField noted using a
 * carriage return and a cursor-forward escape. The first key read saves stdin's modes and switches
 * it to no echo, no line buffering and no waiting. Restore ends an open line and puts those modes
 * back, under the mutex that key reads hold.
 */
#include "terminal_console.h"

#include "cp437.h"
#include "screen_line.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace morvelin {

TerminalConsole::TerminalConsole() : stdin_is_terminal_(isatty(STDIN_FILENO) == 1) {
    if (isatty(STDOUT_FILENO) != 1) {
        lines_ = std::make_unique<LineConsole>(std::cout, [this] { return ReadTerminalKey(); });
    }
}

TerminalConsole::~TerminalConsole() {
    Restore();
}

void TerminalConsole::Emit(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void TerminalConsole::Write(std::string_view cp437) {
    if (lines_) {
        lines_->Write(cp437);
        return;
    }
    std::string out;
    for (char ch : cp437) {
        if (ch == '\n' || ch == '\a') {
            out += ch;
            // A newline puts the column back to zero; a bell prints nothing, so the column stays.
            column_ = ch == '\n' ? 0 : column_;
        } else {
            // Any other byte is a code page 437 character, drawn as its glyph and counted as one
            // column.
            out += Cp437Glyph(static_cast<std::uint8_t>(ch));
            ++column_;
        }
    }
    Emit(out);
}

void TerminalConsole::WriteUtf8(std::string_view utf8) {
    if (lines_) {
        lines_->WriteUtf8(utf8);
        return;
    }
    ScreenLine line;
    line.PutUtf8(utf8);
    column_ += line.cursor();
    Emit(line.Take());
}

void TerminalConsole::WriteGlyph(std::uint8_t byte) {
    if (lines_) {
        lines_->WriteGlyph(byte);
        return;
    }
    ++column_;
    Emit(Cp437Glyph(byte));
}

void TerminalConsole::SaveField() {
    if (lines_) {
        lines_->SaveField();
        return;
    }
    field_ = column_;
}

void TerminalConsole::ToField() {
    if (lines_) {
        lines_->ToField();
        return;
    }
    // Example: field_ 27 emits "\r\x1b[27C", which goes to column 0 and then 27 to the right; with
    // field_ 0 the carriage return alone is enough.
    std::string move = "\r";
    if (field_ > 0) {
        move += "\x1b[" + std::to_string(field_) + "C";
    }
    column_ = field_;
    Emit(move);
}

void TerminalConsole::ClearToEnd() {
    if (lines_) {
        lines_->ClearToEnd();
        return;
    }
    Emit("\x1b[K");
}

std::optional<std::uint8_t> TerminalConsole::ReadKey() {
    return lines_ ? lines_->ReadKey() : ReadTerminalKey();
}

std::optional<std::uint8_t> TerminalConsole::ReadTerminalKey() {
    if (!stdin_is_terminal_) {
        return std::nullopt;
    }
    std::lock_guard lock(stdin_mutex_);
    // Once Restore has run, no read changes stdin's modes again.
    if (restored_) {
        return std::nullopt;
    }
    // Only the first read saves the modes and sets VMIN and VTIME to 0, so read returns at once
    // with whatever keys are waiting, or with nothing.
    if (!stdin_found_) {
        termios found{};
        if (tcgetattr(STDIN_FILENO, &found) != 0) {
            // If the modes cannot be read, stdin counts as no terminal from then on, and every
            // later call returns at once.
            stdin_is_terminal_ = false;
            return std::nullopt;
        }
        termios keys = found;
        keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        keys.c_cc[VMIN] = 0;
        keys.c_cc[VTIME] = 0;
        stdin_found_ = found;
        tcsetattr(STDIN_FILENO, TCSANOW, &keys);
    }
    unsigned char keys[16];
    const ssize_t got = read(STDIN_FILENO, keys, sizeof keys);
    if (got <= 0) {
        return std::nullopt;
    }
    // A cursor or function key arrives as Esc followed by more bytes in the same read; only a
    // lone Esc is the Esc key.
    if (keys[0] == 0x1B && got > 1) {
        // Two Escs in one read count as the Esc key; any other sequence is reported as 0 instead
        // of Esc.
        return keys[1] == 0x1B ? std::optional<std::uint8_t>(0x1B) : std::optional<std::uint8_t>(0);
    }
    return keys[0];
}

void TerminalConsole::Restore() noexcept {
    if (lines_) {
        lines_->Finish();
    } else if (column_ != 0) {
        Emit("\n");
        column_ = 0;
    }
    // A restore from another thread waits here for a key read in progress, so the saved modes are
    // never put back while a read is changing them.
    std::lock_guard lock(stdin_mutex_);
    restored_ = true;
    if (stdin_found_) {
        tcsetattr(STDIN_FILENO, TCSANOW, &*stdin_found_);
        stdin_found_.reset();
    }
}

} // namespace morvelin
