#include "base/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace morvane;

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
#ifdef __SANITIZE_ADDRESS__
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
