#include "base/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace morvane;

// The address sanitizer's heap is its own (GCC says so in one macro, clang in a feature).
#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_OWN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_OWN_HEAP 1
#endif
#endif

namespace {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

// Freed blocks below one still in use stay in the heap, and resident, until they are handed back.
TEST(FreedMemory, FreedHeapPagesGoBackToTheSystem) {
#ifdef MORVANE_OWN_HEAP
    GTEST_SKIP() << "the address sanitizer has a heap of its own";
#endif
#ifndef __GLIBC__
    GTEST_SKIP() << "handing back is the GNU C library's";
#endif
    // 64 MiB in small blocks, each written to, then all freed but the last.
    std::vector<char *> blocks(16384);
    for (char *&b : blocks) {
        b = static_cast<char *>(std::malloc(4000));
        ASSERT_NE(b, nullptr);
        std::memset(b, 1, 4000);
    }
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        std::free(blocks[i]);
    const long before = ResidentKb();
    GiveBackFreedMemory();
    const long after = ResidentKb();
    std::free(blocks.back());
    EXPECT_LT(after, before - 32 * 1024) << before << " kB before, " << after << " kB after";
}
