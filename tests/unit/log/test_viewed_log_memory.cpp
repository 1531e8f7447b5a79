// What the viewer's log holds of the program's memory: its line index must not stay with the
// program after the log is closed, so it must not come from the C library's heap.
#include "log/ViewedLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <malloc.h>

using namespace morvane;
using namespace morvane::test;

namespace {

const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";
const QByteArray kRecord =
    "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"";

size_t HeapInUse() {
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(ViewedLogMemory, TheIndexIsNotOnTheHeap) {
    // Small enough to be indexed in this thread, whose heap mallinfo2 reports.
    constexpr int kRecords = 150000;
    TempFolder dir;
    QByteArray bytes = kHeader + "\r\n";
    bytes.reserve(bytes.size() + kRecords * (kRecord.size() + 2));
    for (int i = 0; i < kRecords; ++i)
        bytes += kRecord + "\r\n";
    dir.Write(QStringLiteral("m.mvl"), bytes);
    bytes = {};

    TViewedLog log;
    const size_t before = HeapInUse();
    ASSERT_TRUE(log.Load(dir.File(QStringLiteral("m.mvl"))).ok());
    ASSERT_EQ(log.Count(), kRecords);
    const size_t index = sizeof(qint64) * kRecords; // 1.2 MB
    EXPECT_LT(HeapInUse() - before, index / 8);
    log.Clear();
    EXPECT_LT(HeapInUse() - before, index / 8);
}

} // namespace
