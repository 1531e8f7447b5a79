// The viewer's mapping of a log that another program cuts short while it is mapped: reading it
// must never end the program.
#include "log/GuardedMapping.h"
#include "log/RowDeletion.h"
#include "log/ViewedLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

using namespace morvane;
using namespace morvane::test;

namespace {

const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";
const QByteArray kRecord =
    "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"";
constexpr int kRecords = 20000; // about 1.5 MB: hundreds of pages

QByteArray LogOf(int records) {
    QByteArray log = kHeader + "\r\n";
    for (int i = 0; i < records; ++i)
        log += kRecord + "\r\n";
    return log;
}

bool CutTo(const QString &path, qint64 size) {
    return ::truncate(QFile::encodeName(path).constData(), size) == 0;
}

struct CutCase {
    const char *name;
    qint64 keep; // bytes the file keeps
};

class CutShortLog : public ::testing::TestWithParam<CutCase> {};

// Every reader of the rows runs over a log cut short after loading: the rows past the cut read
// as empty, those before it as they were, and the log tells that it was cut.
TEST_P(CutShortLog, ReadsZerosPastTheCut) {
    TempFolder dir;
    const QByteArray bytes = LogOf(kRecords);
    dir.Write(QStringLiteral("cut.mvl"), bytes);
    const QString path = dir.File(QStringLiteral("cut.mvl"));
    TViewedLog log;
    ASSERT_TRUE(log.Load(path).ok());
    ASSERT_EQ(log.Count(), kRecords);
    ASSERT_FALSE(log.CutShort());

    const qint64 keep = GetParam().keep;
    ASSERT_TRUE(CutTo(path, keep));
    const TFormatSettings formats = TFormatSettings::EnUs();
    qint64 seconds = 0;
    for (int row = 0; row < log.Count(); ++row) {
        const QByteArrayView line = log.LineBytes(row);
        for (int column = 0; column < 10; ++column)
            (void)log.FieldText(column, row, formats);
        seconds += log.Figures(row).duration;
        // A row wholly past the cut is zeros now.
        if (log.RowStart(row) >= (keep + 4095) / 4096 * 4096) {
            EXPECT_EQ(line.count('\0'), line.size()) << row;
        }
    }
    EXPECT_TRUE(log.CutShort());
    if (keep >= kHeader.size() + kRecord.size() + 4) {
        EXPECT_EQ(log.Field(9, 0), QStringLiteral("Home"));
    }
    EXPECT_LT(seconds, qint64(kRecords) * 3720);
    EXPECT_EQ(log.Totals(1, log.Count() - 2).entries, kRecords - 2);

    // Loading again shows the log as it is now.
    ASSERT_TRUE(log.Load(path).ok());
    EXPECT_FALSE(log.CutShort());
    const qsizetype headerLine = kHeader.size() + 2;
    const qsizetype recordLine = kRecord.size() + 2;
    const qsizetype body = std::max<qsizetype>(0, keep - headerLine);
    EXPECT_EQ(log.Count(), body / recordLine + (body % recordLine != 0));
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutShortLog,
                         ::testing::Values(CutCase{"Emptied", 0},
                                           CutCase{"ToTheHeader", kHeader.size() + 2},
                                           CutCase{"InTheMiddle", 700001},
                                           CutCase{"ToAPageEnd", 4096 * 100}),
                         [](const auto &info) { return std::string(info.param.name); });

// The log is cut short while the deletion copies it: the zeros read past the cut never take
// the log's place.
TEST(CutShortLogDeletion, CutWhileCopyingLeavesTheLogAsTheOtherProgramLeftIt) {
    // More than the deletion gathers before its first write (1 MiB of kept rows).
    constexpr int kMany = 60000;
    TempFolder dir;
    dir.Write(QStringLiteral("del.mvl"), LogOf(kMany));
    const QString path = dir.File(QStringLiteral("del.mvl"));
    TViewedLog log;
    ASSERT_TRUE(log.Load(path).ok());
    TRewriteIo io = TRewriteIo::System();
    bool cut = false;
    io.write = [&](int fd, const void *data, size_t size) {
        if (!cut) cut = CutTo(path, 100000);
        return ::write(fd, data, size);
    };
    // Every second row: the kept rows are copied one by one, not handed to the kernel whole.
    TRowRanges everySecond;
    for (int i = 0; i < log.Count(); i += 2)
        everySecond.push_back({i, i});
    EXPECT_NE(DeleteMarkedRows(log, everySecond, io), TDeleteOutcome::Deleted);
    EXPECT_TRUE(cut);
    EXPECT_EQ(dir.Read(QStringLiteral("del.mvl")), LogOf(kMany).left(100000));
}

// A mapping cut short reads as zeros past its cut, from any thread.
TEST(GuardedMapping, ReadsZerosInOtherThreadsToo) {
    TempFolder dir;
    dir.Write(QStringLiteral("m.bin"), QByteArray(1 << 20, 'x'));
    const QString path = dir.File(QStringLiteral("m.bin"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    TGuardedMapping map;
    ASSERT_TRUE(map.Map(fd, 1 << 20));
    ::close(fd);
    ASSERT_TRUE(CutTo(path, 1000));
    long sum = 0;
    std::thread reader([&] {
        for (int i = 0; i < (1 << 20) + 4096; i += 512)
            sum += map.Data()[i];
    });
    reader.join();
    EXPECT_EQ(sum, 'x' * 2); // bytes 0 and 512, in the page the file kept
    EXPECT_TRUE(map.CutShort());
}

// A bus error that is none of ours still ends the program, as it would without the guard.
TEST(GuardedMappingDeathTest, OtherBusErrorsStayFatal) {
#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature) && __has_feature(address_sanitizer)
    // The sanitizer's own handler is the earlier action there: it reports and exits instead.
    GTEST_SKIP() << "the address sanitizer takes bus errors";
#endif
    TempFolder dir;
    dir.Write(QStringLiteral("g.mvl"), LogOf(10));
    dir.Write(QStringLiteral("other.bin"), QByteArray(1 << 16, 'x'));
    TViewedLog guarded; // the handler is installed
    ASSERT_TRUE(guarded.Load(dir.File(QStringLiteral("g.mvl"))).ok());
    const QString other = dir.File(QStringLiteral("other.bin"));
    EXPECT_EXIT(
        {
            const int fd = ::open(QFile::encodeName(other).constData(), O_RDONLY);
            auto *p = static_cast<volatile char *>(
                ::mmap(nullptr, 1 << 16, PROT_READ, MAP_PRIVATE, fd, 0));
            (void)CutTo(other, 0);
            std::_Exit(p[40000] == 'x' ? 3 : 4);
        },
        ::testing::KilledBySignal(SIGBUS), "");
}

} // namespace
