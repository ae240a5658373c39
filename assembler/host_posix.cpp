// The real platform: POSIX files and stdout, written in large blocks.
#include "host.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace okra {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return; // write errors are not reported, as on the original platform
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A read-only mapping of a whole file, unmapped when it goes.
class Mapping {
  public:
    Mapping() = default;
    Mapping(int fd, std::size_t size) {
        void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (start != MAP_FAILED) {
            start_ = start;
            size_ = size;
        }
    }
    ~Mapping() {
        if (start_ != nullptr)
            ::munmap(start_, size_);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    std::string_view bytes() const { return {static_cast<const char*>(start_), size_}; }

  private:
    void* start_ = nullptr;
    std::size_t size_ = 0;
};

class FileSource : public ByteSource {
  public:
    explicit FileSource(int fd) : fd_(fd) {}
    // A regular file is mapped, which spares copying it; anything else, or a file that cannot
    // be mapped, is read.
    void map(const struct stat& info) {
        if (S_ISREG(info.st_mode) && info.st_size > 0)
            mapping_.emplace(fd_.get(), static_cast<std::size_t>(info.st_size));
    }
    std::string_view contents() const override {
        return mapping_ ? mapping_->bytes() : std::string_view();
    }
    std::size_t read(char* buffer, std::size_t size) override {
        for (;;) {
            ssize_t got = ::read(fd_.get(), buffer, size);
            if (got >= 0)
                return static_cast<std::size_t>(got);
            if (errno != EINTR)
                return 0;
        }
    }

  private:
    FileDescriptor fd_;
    std::optional<Mapping> mapping_;
};

// An object file. A large one left by an earlier run is emptied, as opening it with O_TRUNC
// would, by a thread of its own while pass 1 runs: that takes milliseconds (its cached pages
// are freed, its blocks given back). The first write waits for it; a run that fails leaves the
// file empty all the same, once its sink is gone.
class FileSink : public ByteSink {
  public:
    explicit FileSink(int fd, bool truncate_apart) : fd_(fd) {
        if (!truncate_apart)
            return;
        try {
            truncation_ = std::jthread([this] { truncated_ = ::ftruncate(fd_.get(), 0) == 0; });
        } catch (const std::system_error&) {
            truncated_ = ::ftruncate(fd, 0) == 0; // no thread to be had
        }
    }
    void write(std::string_view bytes) override {
        if (truncation_.joinable()) {
            truncation_.join();
            if (!truncated_)
                truncated_ = ::ftruncate(fd_.get(), 0) == 0;
        }
        write_all(fd_.get(), bytes);
    }

  private:
    FileDescriptor fd_;
    bool truncated_ = true;
    std::jthread truncation_; // last: joined before the file is closed
};

class StdoutSink : public ByteSink {
  public:
    void write(std::string_view bytes) override { write_all(STDOUT_FILENO, bytes); }
};

class PosixHost : public Host {
  public:
    std::unique_ptr<ByteSource> open_source(const std::string& name) override {
        int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        auto source = std::make_unique<FileSource>(fd);
        // A folder opens but cannot be read as a source.
        struct stat info {};
        if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
            return nullptr;
        source->map(info);
        return source;
    }
    std::unique_ptr<ByteSink> create_object(const std::string& name) override {
        constexpr off_t large_file = 1 << 20;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return nullptr;
        // Only a regular file is emptied, as O_TRUNC does.
        struct stat info {};
        bool regular = ::fstat(fd, &info) != 0 || S_ISREG(info.st_mode);
        if (regular && info.st_size >= large_file)
            return std::make_unique<FileSink>(fd, true);
        if (regular && ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<FileSink>(fd, false);
    }
    ByteSink& standard_output() override { return stdout_; }
    bool same_file(const std::string& first, const std::string& second) override {
        struct stat a {};
        struct stat b {};
        return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
               a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }

  private:
    StdoutSink stdout_;
};

} // namespace

std::unique_ptr<Host> make_posix_host() {
    return std::make_unique<PosixHost>();
}

} // namespace okra
