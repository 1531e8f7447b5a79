#pragma once

#include <cstddef>
#include <new>
#include <sys/mman.h>

namespace morvane {

// Memory straight from the kernel, given back to it when freed. A reading thread's buffers of a
// megabyte or more would otherwise stay in that thread's heap after the read (the heap keeps
// what it once had), and the program at rest would be that much larger.
template <typename T> struct TPageAllocator {
    using value_type = T;
    TPageAllocator() = default;
    template <typename U> TPageAllocator(const TPageAllocator<U> &) {}

    T *allocate(std::size_t n) {
        void *p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T *>(p);
    }
    void deallocate(T *p, std::size_t n) { ::munmap(p, n * sizeof(T)); }

    template <typename U> bool operator==(const TPageAllocator<U> &) const { return true; }
};

} // namespace morvane
