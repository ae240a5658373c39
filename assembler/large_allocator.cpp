#include "large_allocator.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace okra {

namespace {

constexpr std::size_t huge_page = std::size_t{1} << 21;
// Below this a huge page would mostly hold nothing.
constexpr std::size_t large = std::size_t{1} << 20;

std::size_t mapped_size(std::size_t bytes) {
    return (bytes + huge_page - 1) & ~(huge_page - 1);
}

} // namespace

void* allocate_large(std::size_t bytes) {
    if (bytes < large)
        return ::operator new(bytes);
    std::size_t size = mapped_size(bytes);
    // Mapped one huge page longer, then trimmed, so that the start is aligned for huge pages.
    void* mapped = ::mmap(nullptr, size + huge_page, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto address = reinterpret_cast<std::uintptr_t>(mapped);
    std::uintptr_t start = (address + huge_page - 1) & ~(huge_page - 1);
    if (start != address)
        ::munmap(mapped, start - address);
    std::size_t tail = huge_page - (start - address);
    if (tail != 0)
        ::munmap(reinterpret_cast<void*>(start + size), tail);
    // Only advice: without huge pages the memory works the same.
    ::madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void free_large(void* start, std::size_t bytes) {
    if (bytes < large)
        ::operator delete(start);
    else
        ::munmap(start, mapped_size(bytes));
}

} // namespace okra
