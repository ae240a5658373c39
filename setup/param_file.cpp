/*
 * Reads the block from the parameter file and writes its non-header part back in place. Each
 * function opens the file through a descriptor wrapper that closes it on every return path.
 */
#include "param_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {

namespace {

// Owns one file descriptor.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    bool is_regular() const {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    }

  private:
    int fd_;
};

} // namespace

bool load_parameter_file(const std::string& path, BlockBytes& bytes) {
    // Non-blocking so that a FIFO or device named as the file cannot hang the start.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    // Anything other than a regular file, such as a directory or a device, is refused.
    if (!fd.ok() || !fd.is_regular()) {
        return false;
    }
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        // A file shorter than the block ends the loop early and still returns true, leaving the
        // tail of `bytes` as it was.
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool save_parameter_file(const std::string& path, const BlockBytes& bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.ok() || !fd.is_regular()) {
        return false;
    }
    // Writing starts at byte 10, so the file's first ten bytes stay as they are. pwrite at `done`
    // keeps the block position and the file position equal.
    std::size_t done = kHeaderSize;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A zero-byte write counts as failure, so the loop cannot spin.
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd.get()) == 0;
}

} // namespace vintrel
