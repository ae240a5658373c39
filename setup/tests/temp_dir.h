// A scratch directory for one test, removed afterwards; optionally the working directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vintrel::testing {

// Copying is deleted so that only one destructor removes the directory.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vintrel-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why a writable string is passed
        // through data().
        path_ = ::mkdtemp(tmpl.data());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Changes the working directory for its lifetime.
class InDir {
  public:
    // old_ is captured before the directory changes, so the destructor returns to it. Nested InDir
    // objects unwind in reverse order.
    explicit InDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    InDir(const InDir&) = delete;
    InDir& operator=(const InDir&) = delete;
    ~InDir() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

inline void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator reads raw characters without skipping whitespace, so every byte of the
    // file is kept.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Bytes whose value tells their position, so that a shifted write shows.
inline std::vector<std::uint8_t> pattern(std::size_t n, std::uint8_t salt) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Example: with salt 3 the bytes run 3, 10, 17, and so on. Index 37 gives 262, which wraps
        // to 6. Because 7 is odd, any 256 consecutive bytes are all distinct.
        v[i] = static_cast<std::uint8_t>(i * 7 + salt);
    }
    return v;
}

} // namespace vintrel::testing
