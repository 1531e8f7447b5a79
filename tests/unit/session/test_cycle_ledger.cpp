// The cycle's totals read from the logs: the volumes of their companion files, matched to the
// records as the log viewer matches them, the earlier cycles, and the logs' ends as they stood.
#include "session/CycleLedger.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }
constexpr quint64 kMb = 1 << 20;

const char *const kHeader =
    "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n";
const char *const kVolumeHeader = "Date,LogIn,LogOut,Received,Sent\r\n";

QByteArray Record(const char *date, const char *logIn, const char *provider, const char *fees) {
    return QByteArray("2,") + date + "," + logIn + ",11:00:00,3600,\"" + provider +
           "\",\"Day\",60,\"" + fees + "\",\"Dial\"\r\n";
}

QByteArray Volume(const char *date, const char *logIn, quint64 received, quint64 sent) {
    return QByteArray(date) + "," + logIn + ",11:00:00," + QByteArray::number(received) + "," +
           QByteArray::number(sent) + "\r\n";
}

struct VolumeCase {
    const char *name;
    QByteArray log;       // the records after the header
    QByteArray companion; // the lines after the header; null: no companion file
    quint64 bytes;        // of the current cycle, 15 December 2026 to 14 January 2027
    quint64 earlierBytes; // of the cycle before
    qint64 cents;
};

class LedgerVolumes : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(LedgerVolumes, FollowTheCompanionsLines) {
    const VolumeCase &c = GetParam();
    test::TempFolder folder;
    folder.Write(S("morvane.mvl"), kHeader + c.log);
    if (!c.companion.isNull()) folder.Write(S("morvane.mvv"), kVolumeHeader + c.companion);
    TBudget budget;
    budget.cycleDay = 15;
    budget.dataCapMb = 100;
    QList<TCycleSpending> spendings{NewCycleSpending(S("Isp"), budget, QDate(2026, 12, 26))};
    AddLogFiles(LogExtentsIn(folder.Path()), spendings);
    EXPECT_EQ(spendings[0].loggedBytes, c.bytes);
    EXPECT_EQ(spendings[0].earlier.back().bytes, c.earlierBytes);
    EXPECT_EQ(spendings[0].loggedCents, c.cents);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LedgerVolumes,
    ::testing::Values(
        VolumeCase{"ReceivedAndSentOfEachRecord",
                   Record("16-DEC-2026", "10:00:00", "Isp", "1,00") +
                       Record("17-DEC-2026", "10:00:00", "isp", "2,00"),
                   Volume("16-DEC-2026", "10:00:00", 3 * kMb, kMb) +
                       Volume("17-DEC-2026", "10:00:00", 5 * kMb, 0),
                   9 * kMb, 0, 300},
        VolumeCase{"NoCompanionNoVolume", Record("16-DEC-2026", "10:00:00", "Isp", "1,00"),
                   QByteArray(), 0, 0, 100},
        // Two sessions of one key (the clock set back): the first record takes the first line.
        VolumeCase{"EqualKeysInFileOrder",
                   Record("16-DEC-2026", "10:00:00", "Other", "1,00") +
                       Record("16-DEC-2026", "10:00:00", "Isp", "2,00"),
                   Volume("16-DEC-2026", "10:00:00", 7 * kMb, 0) +
                       Volume("16-DEC-2026", "10:00:00", 2 * kMb, 0),
                   2 * kMb, 0, 200},
        VolumeCase{"ARecordWithoutItsLineHasNone",
                   Record("16-DEC-2026", "09:00:00", "Isp", "1,00") +
                       Record("16-DEC-2026", "10:00:00", "Isp", "1,00"),
                   Volume("16-DEC-2026", "10:00:00", 4 * kMb, 0), 4 * kMb, 0, 200},
        VolumeCase{"TheCycleBeforeKeepsItsOwn",
                   Record("14-DEC-2026", "10:00:00", "Isp", "9,00") +
                       Record("15-DEC-2026", "10:00:00", "Isp", "1,00"),
                   Volume("14-DEC-2026", "10:00:00", 6 * kMb, 0) +
                       Volume("15-DEC-2026", "10:00:00", kMb, kMb),
                   2 * kMb, 6 * kMb, 100},
        VolumeCase{"AnUnreadableLineCountsNothing",
                   Record("16-DEC-2026", "10:00:00", "Isp", "1,00"),
                   QByteArray("16-DEC-2026,10:00:00,11:00:00,lots,0\r\n"), 0, 0, 100}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Ledger, TheLastTwelveCyclesKeepTheirTotals) {
    test::TempFolder folder;
    folder.Write(S("morvane.mvl"), kHeader + Record("15-JAN-2026", "10:00:00", "Isp", "3,00") +
                                       Record("14-JAN-2026", "10:00:00", "Isp", "5,00") +
                                       Record("20-JUN-2026", "10:00:00", "Isp", "4,00") +
                                       Record("20-DEC-2026", "10:00:00", "Isp", "1,00"));
    TBudget budget;
    budget.cycleDay = 15;
    budget.moneyCap = 30;
    QList<TCycleSpending> spendings{NewCycleSpending(S("Isp"), budget, QDate(2026, 12, 26))};
    AddLogFiles(LogExtentsIn(folder.Path()), spendings);
    const TCycleSpending &s = spendings[0];
    ASSERT_EQ(s.earlier.size(), kChartCycles - 1);
    EXPECT_EQ(s.earlier[0].cycle, (TBudgetCycle{QDate(2026, 1, 15), QDate(2026, 2, 15)}));
    EXPECT_EQ(s.earlier[0].cents, 300); // the 14th of January is in no cycle kept
    EXPECT_EQ(s.earlier[5].cycle.first, QDate(2026, 6, 15));
    EXPECT_EQ(s.earlier[5].cents, 400);
    EXPECT_EQ(s.loggedCents, 100);
}

TEST(Ledger, ARollOverMovesTheCycleOnAndKeepsTwelve) {
    TBudget budget;
    budget.cycleDay = 15;
    TCycleSpending s = NewCycleSpending(S("Isp"), budget, QDate(2026, 12, 26));
    s.loggedCents = 1240;
    s.loggedBytes = 5;
    s.earlier[10].cents = 700;
    EXPECT_TRUE(RollOver(s, QDate(2027, 1, 15)));
    EXPECT_EQ(s.cycle, (TBudgetCycle{QDate(2027, 1, 15), QDate(2027, 2, 15)}));
    EXPECT_EQ(s.loggedCents, 0);
    EXPECT_EQ(s.dayCents.size(), 31);
    ASSERT_EQ(s.earlier.size(), kChartCycles - 1);
    EXPECT_EQ(s.earlier[10], (TCycleTotal{{QDate(2026, 12, 15), QDate(2027, 1, 15)}, 1240, 5}));
    EXPECT_EQ(s.earlier[9].cents, 700);
    // A session begun in the cycle before ends in this one: it counts where it began.
    AddSession(s, QDate(2027, 1, 14), 50, 0);
    EXPECT_EQ(s.earlier[10].cents, 1290);
    EXPECT_EQ(s.loggedCents, 0);
    // The clock set back before the cycle: only a read of the logs can count it.
    EXPECT_FALSE(RollOver(s, QDate(2027, 1, 10)));
}

// A session ends while the logs are read: its line is appended beyond the ends the read began
// with, so the read does not see it and whoever counts the session counts it once.
TEST(Ledger, AReadStopsAtTheLogsEndsAsTheyStoodWhenItBegan) {
    test::TempFolder folder;
    folder.Write(S("morvane.mvl"), kHeader + Record("16-DEC-2026", "10:00:00", "Isp", "1,00") +
                                       "2,26-DEC-2026,12:00:00,"); // a session runs
    folder.Write(S("morvane.mvv"), kVolumeHeader + Volume("16-DEC-2026", "10:00:00", kMb, 0));
    const QList<TLogExtent> extents = LogExtentsIn(folder.Path());
    ASSERT_EQ(extents.size(), 1);
    // The running session ends.
    QFile log(folder.File(S("morvane.mvl")));
    ASSERT_TRUE(log.open(QIODevice::Append));
    log.write("12:30:00,1800,\"Isp\",\"Day\",30,\"0,50\",\"Dial\"\r\n");
    log.close();
    QFile volumes(folder.File(S("morvane.mvv")));
    ASSERT_TRUE(volumes.open(QIODevice::Append));
    volumes.write("26-DEC-2026,12:00:00,12:30:00," + QByteArray::number(9 * kMb) + ",0\r\n");
    volumes.close();

    TBudget budget;
    budget.cycleDay = 15;
    budget.dataCapMb = 100;
    QList<TCycleSpending> spendings{NewCycleSpending(S("Isp"), budget, QDate(2026, 12, 26))};
    AddLogFiles(extents, spendings);
    EXPECT_EQ(spendings[0].loggedCents, 100);
    EXPECT_EQ(spendings[0].loggedBytes, kMb);
    QList<TCycleSpending> now{NewCycleSpending(S("Isp"), budget, QDate(2026, 12, 26))};
    AddLogFiles(LogExtentsIn(folder.Path()), now);
    EXPECT_EQ(now[0].loggedCents, 150);
    EXPECT_EQ(now[0].loggedBytes, 10 * kMb);
}

} // namespace
