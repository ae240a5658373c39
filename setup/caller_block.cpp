/*
 * Maps the terminal program's shared-memory block into this process and copies it whole in either
 * direction. open derives the object's name from the address and accepts only a regular object at
 * least one block long. It maps exactly kBlockSize bytes shared, so write changes the caller's
 * memory directly. The object owns the mapping: a move hands it over and leaves the source null,
 * and both the destructor and move assignment unmap what they hold.
 */
#include "caller_block.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {

std::string caller_block_name(std::uint32_t address) {
    char name[32];
    // For example, address 0x0123ABCD gives "/vintrel-0123ABCD", which fits the 32-character
    // buffer.
    std::snprintf(name, sizeof name, "/vintrel-%08X", static_cast<unsigned>(address));
    return name;
}

std::optional<CallerBlock> CallerBlock::open(std::uint32_t address) {
    const int fd = ::shm_open(caller_block_name(address).c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    void* map = MAP_FAILED;
    // A failed fstat, a non-regular object or one shorter than a block leaves map at MAP_FAILED,
    // so open returns nothing.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size >= static_cast<off_t>(kBlockSize)) {
        map = ::mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    ::close(fd); // the mapping stays valid without the descriptor
    if (map == MAP_FAILED) {
        return std::nullopt;
    }
    return CallerBlock(static_cast<std::uint8_t*>(map));
}

CallerBlock::CallerBlock(CallerBlock&& other) noexcept : map_(other.map_) {
    other.map_ = nullptr;
}

CallerBlock& CallerBlock::operator=(CallerBlock&& other) noexcept {
    if (this != &other) {
        if (map_ != nullptr) {
            ::munmap(map_, kBlockSize);
        }
        map_ = other.map_;
        other.map_ = nullptr;
    }
    return *this;
}

CallerBlock::~CallerBlock() {
    if (map_ != nullptr) {
        ::munmap(map_, kBlockSize);
    }
}

void CallerBlock::read(BlockBytes& bytes) const {
    std::copy_n(map_, kBlockSize, bytes.begin());
}

void CallerBlock::write(const BlockBytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), map_);
}

} // namespace vintrel
