// Allocation for the tables that grow with the source. Large ones go on transparent huge
// pages: one page fault per 2 MB instead of 512, which on a long source is most of the time
// the kernel spends on them.
#pragma once

#include <cstddef>

namespace okra {

void* allocate_large(std::size_t bytes);
void free_large(void* start, std::size_t bytes);

template <class T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U> explicit LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(allocate_large(count * sizeof(T))); }
    void deallocate(T* start, std::size_t count) { free_large(start, count * sizeof(T)); }
    bool operator==(const LargeAllocator&) const = default;
};

} // namespace okra
