// What okra needs from the platform: source bytes in, object and console bytes out.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace okra {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills up to `size` bytes; 0 means end of data.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // All the bytes at once when they already lie in memory (a mapped file, a string), so that
    // they need not be copied; empty when they must be read. Valid while the source lives.
    virtual std::string_view contents() const { return {}; }
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

class Host {
  public:
    virtual ~Host() = default;
    // nullptr when the file cannot be opened.
    virtual std::unique_ptr<ByteSource> open_source(const std::string& name) = 0;
    // nullptr when the file cannot be created; an existing file is truncated.
    virtual std::unique_ptr<ByteSink> create_object(const std::string& name) = 0;
    virtual ByteSink& standard_output() = 0;
    // True when both names lead to one existing file.
    virtual bool same_file(const std::string& first, const std::string& second) = 0;
};

// The real file system and stdout.
std::unique_ptr<Host> make_posix_host();

} // namespace okra
