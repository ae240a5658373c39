// Reads the user's S-record file line by line, as the downloader always has: a line ends at a
// carriage return (a line feed right after it is skipped), the data ends at its physical end or
// at Ctrl-Z, and a line keeps at most 255 characters (the rest up to its end is skipped).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace morvelin {

class TextFileReader {
  public:
    static constexpr std::size_t kMaxLine = 255;

    // Nothing when the file cannot be opened for reading (any reason, a directory included).
    static std::optional<TextFileReader> Open(const std::string& path);

    TextFileReader(TextFileReader&& other) noexcept;
    TextFileReader& operator=(TextFileReader&&) = delete;
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;
    ~TextFileReader();

    bool AtEnd();
    // Throws std::system_error, naming the file, when reading fails.
    std::string ReadLine();

  private:
    TextFileReader(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    int Peek(); // the next byte, or -1 at the physical end
    void Advance() { ++position_; }

    std::string path_;
    int fd_;
    std::array<char, 4096> buffer_{};
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    bool physical_end_ = false;
};

} // namespace morvelin
