/*
 * Reads a file as CR-ended lines through a buffer refilled by read(2). Peek shows the next byte
 * without consuming it and remembers end of file so it never reads again. AtEnd and ReadLine both
 * stop at Ctrl-Z.
 */
#include "text_file_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace morvelin {
namespace {

constexpr int kCtrlZ = 0x1A;

} // namespace

std::optional<TextFileReader> TextFileReader::Open(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // open succeeds on a directory for reading, so fstat is what rejects it.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    return TextFileReader(path, fd);
}

TextFileReader::TextFileReader(TextFileReader&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), buffer_(other.buffer_),
      position_(other.position_), length_(other.length_), physical_end_(other.physical_end_) {
    // The moved-from reader no longer closes the descriptor.
    other.fd_ = -1;
}

TextFileReader::~TextFileReader() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

int TextFileReader::Peek() {
    if (position_ == length_) {
        if (physical_end_) {
            return -1;
        }
        ssize_t got;
        do {
            got = read(fd_, buffer_.data(), buffer_.size());
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            throw std::system_error(errno, std::generic_category(), "reading " + path_);
        }
        position_ = 0;
        length_ = static_cast<std::size_t>(got);
        if (got == 0) {
            physical_end_ = true;
            return -1;
        }
    }
    // Bytes come back as 0 to 255, so 0xFF is not mistaken for the -1 end value.
    return static_cast<unsigned char>(buffer_[position_]);
}

bool TextFileReader::AtEnd() {
    const int next = Peek();
    return next < 0 || next == kCtrlZ;
}

std::string TextFileReader::ReadLine() {
    std::string line;
    for (;;) {
        // Ctrl-Z is only peeked, never consumed, so AtEnd stays true after it.
        const int next = Peek();
        if (next < 0 || next == kCtrlZ) {
            return line;
        }
        Advance();
        if (next == '\r') {
            if (Peek() == '\n') {
                Advance();
            }
            return line;
        }
        // Characters past kMaxLine are consumed but dropped, so a long line is cut and its rest
        // skipped up to the CR.
        if (line.size() < kMaxLine) {
            line += static_cast<char>(next);
        }
    }
}

} // namespace morvelin
