// What the viewer's log costs the program: its line index must not stay with the program after
// the log is closed, so it must not come from the C library's heap; a large log is indexed in
// pieces at once only on processors the program may use.
#include "log/ViewedLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sched.h>

using namespace morvane;
using namespace morvane::test;

namespace {

const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";
const QByteArray kRecord =
    "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"";

QByteArray LogOf(int records) {
    QByteArray bytes = kHeader + "\r\n";
    bytes.reserve(bytes.size() + records * (kRecord.size() + 2));
    for (int i = 0; i < records; ++i)
        bytes += kRecord + "\r\n";
    return bytes;
}

size_t HeapInUse() {
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(ViewedLogCost, TheIndexIsNotOnTheHeap) {
    // Small enough to be indexed in this thread, whose heap mallinfo2 reports.
    constexpr int kRecords = 150000;
    TempFolder dir;
    dir.Write(QStringLiteral("m.mvl"), LogOf(kRecords));

    TViewedLog log;
    const size_t before = HeapInUse();
    ASSERT_TRUE(log.Load(dir.File(QStringLiteral("m.mvl"))).ok());
    ASSERT_EQ(log.Count(), kRecords);
    const size_t index = sizeof(qint64) * kRecords; // 1.2 MB
    EXPECT_LT(HeapInUse() - before, index / 8);
    log.Clear();
    EXPECT_LT(HeapInUse() - before, index / 8);
}

// Restricted to one processor (taskset), the log is indexed in one piece, without threads that
// would only wait for it; with more, in as many pieces as processors, four at most.
TEST(ViewedLogCost, PiecesFollowTheProcessorsAllowed) {
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    TempFolder dir;
    dir.Write(QStringLiteral("big.mvl"), LogOf(300000)); // 21 MB
    const QString path = dir.File(QStringLiteral("big.mvl"));
    int first = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && first < 0; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) first = cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    TViewedLog log;
    const bool loaded = log.Load(path).ok();
    ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(log.IndexPieces(), 1);
    EXPECT_EQ(log.Count(), 300000);

    ASSERT_TRUE(log.Load(path).ok());
    EXPECT_EQ(log.IndexPieces(), std::min(4, CPU_COUNT(&allowed)));
    EXPECT_EQ(log.Count(), 300000);
}

} // namespace
