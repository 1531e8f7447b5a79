#pragma once

#include <cstddef>
#include <new>
#include <sys/mman.h>

namespace morvane {

// Memory straight from the kernel, given back to it when freed. The line index of a large log
// is tens of megabytes; from the C library's heap it stays with the program after the viewer
// closes (the heap keeps what it once had), from here it goes when the log is closed.
template <typename T> struct TPageAllocator {
    using value_type = T;
    TPageAllocator() = default;
    template <typename U> TPageAllocator(const TPageAllocator<U> &) {}

    static constexpr std::size_t kLargePage = 2 << 20;

    T *allocate(std::size_t n) {
        void *p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        // Large pages where the system gives them on request: a fault per 2 MiB, not per 4 KiB.
        if (n * sizeof(T) >= kLargePage) ::madvise(p, n * sizeof(T), MADV_HUGEPAGE);
        return static_cast<T *>(p);
    }
    void deallocate(T *p, std::size_t n) { ::munmap(p, n * sizeof(T)); }

    template <typename U> bool operator==(const TPageAllocator<U> &) const { return true; }
};

} // namespace morvane
