// The budget's totals of a cycle from the logs, kept current by the running session, and the
// alerts of its levels.
#include "session/BackgroundTasks.h"
#include "session/BudgetWatch.h"
#include "support/FakeClock.h"
#include "support/Formats.h"
#include "support/GermanTranslation.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace morvane;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }
// Takes text with bare line feeds; one that already had CRLF would get a second carriage return.
QByteArray Crlf(const char *text) { return QByteArray(text).replace("\n", "\r\n"); }

const char *const kHeader =
    "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\n";

// A complete log line of one hour in which just date, provider and fees vary. The fees are quoted,
// so a decimal comma does not split the field.
QByteArray Record(const char *date, const char *provider, const char *fees) {
    return QByteArray("2,") + date + ",10:00:00,11:00:00,3600,\"" + provider + "\",\"Day\",60,\"" +
           fees + "\",\"Dial\"\r\n";
}

struct Notice {
    QString summary;
    QString body;
};

// Two tariffs, two logs and a watch whose alerts are collected instead of shown. Tests change the
// files or the clock and then look at the totals, the notices and the counters.
class BudgetWatchTest : public ::testing::Test {
  protected:
    // Members are constructed before this body runs, so the catalogue and the watch exist before
    // the files do. Nothing may depend on file contents until a test calls ReadLogs or starts a
    // session.
    BudgetWatchTest() {
        // The cycle starts on the 15th and the cap is 30.00, so the levels of 80, 90 and 100 % lie
        // at 24.00, 27.00 and 30.00.
        folder.Write(S("Isp.MVT"), Crlf("[Tarife]\n0=Day;0;24;9;60;60;2\n[Budget]\nZyklustag=15\n"
                                        "Geldlimit=30\nAuflegen=1\n"));
        folder.Write(S("Other.MVT"), Crlf("[Tarife]\n0=Day;0;24;9;60;60;2\n"));
        // Two logs; one record before the cycle, one of another tariff, a running head.
        folder.Write(S("morvane.mvl"),
                     QByteArray(Crlf(kHeader)) + Record("14-DEC-2026", "Isp", "9,00") +
                         Record("15-DEC-2026", "Isp", "4,40") +
                         Record("20-DEC-2026", "Other", "7,00") + "2,26-DEC-2026,09:00:00");
        // The provider differs in case and the fees have a point, yet the record counts for Isp.
        // Together with the 4,40 of 15 December the cycle starts from 12.40, the base of the sums
        // in the tests below.
        folder.Write(S("Work.mvl"),
                     QByteArray(Crlf(kHeader)) + Record("21-DEC-2026", "isp", "8.00"));
        watch.hooks().notify = [this](const QString &s, const QString &b) {
            notices.push_back({s, b});
        };
        watch.hooks().playFeeSound = [this] { ++sounds; };
        watch.hooks().hangUp = [this] { ++hangUps; };
    }

    // The order of these members matters: the catalogue is built from the folder's path, and the
    // watch from the catalogue, the clock and the formats.
    test::TempFolder folder;
    TTariffCatalogue catalogue{TProgramFolder(folder.Path(), S("morvane"))};
    // Noon on 26 December 2026 lies in the cycle from 15 December to 14 January.
    test::FakeClock clock{QDateTime(QDate(2026, 12, 26), QTime(12, 0))};
    TFormatSettings formats = test::EnUs();
    TBudgetWatch watch{catalogue, clock, formats, folder.File(S("Budget.ini"))};
    std::vector<Notice> notices;
    int sounds = 0;
    int hangUps = 0;
};

TEST_F(BudgetWatchTest, TotalsOfTheCycleComeFromEveryLogOfTheTariff) {
    EXPECT_FALSE(watch.CycleSpent(S("Isp")).has_value()); // nothing read before ReadLogs
    // This watch was given no task runner, so the totals are there as soon as the call returns.
    watch.ReadLogs();
    ASSERT_EQ(watch.Spendings().size(), 1); // Other has no budget
    const TCycleSpending &s = watch.Spendings()[0];
    EXPECT_EQ(s.cycle.first, QDate(2026, 12, 15));
    // 4.40 and 8.00 as whole cents. The 9,00 of 14 December falls before the cycle, the 7,00
    // belongs to Other, and the unfinished last line has no fees.
    EXPECT_EQ(s.loggedCents, 1240);
    // One entry a day: 17 days of December from the 15th and 14 of January. Index 0 is the 15th,
    // so index 6 is the 21st.
    EXPECT_EQ(s.dayCents.size(), 31);
    EXPECT_EQ(s.dayCents[0], 440);
    EXPECT_EQ(s.dayCents[6], 800);
    EXPECT_DOUBLE_EQ(*watch.CycleSpent(S("ISP")), 12.40);
    EXPECT_DOUBLE_EQ(*watch.CycleCap(S("Isp")), 30.0);
    EXPECT_FALSE(watch.CycleCap(S("Other")).has_value());
}

TEST_F(BudgetWatchTest, ALogOfManyPiecesCountsEachRecordOnce) {
    QByteArray big = Crlf(kHeader);
    // A record takes 67 bytes, so the file comes to about 2.7 MB and a boundary at a MiB falls
    // inside a record. A record dropped or counted twice there would change the total by a cent.
    for (int i = 0; i < 40000; ++i) // well over one piece of a MiB
        big += Record("16-DEC-2026", "Isp", "0,01");
    folder.Write(S("Big.mvl"), big.left(big.size() - 2)); // the last line without its end
    watch.ReadLogs();
    EXPECT_EQ(watch.Spendings()[0].loggedCents, 1240 + 40000);
}

TEST_F(BudgetWatchTest, ASessionCrossesTheLevelsOnceEachAndIsHungUpAtTheCap) {
    watch.ReadLogs();
    watch.SessionStarted(S("Isp"));
    QString tip = S("1.00 / 0:10:00");
    watch.Tick(1.0, std::nullopt, tip);
    // The line is appended to the caller's tooltip. 12.40 from the logs and 1.00 from the session
    // make 13.40, which is 44.67 % of the cap; the percentage is cut off, not rounded.
    EXPECT_EQ(tip, S("1.00 / 0:10:00\nCycle: 13.40 of 30.00 (44 %)"));
    EXPECT_TRUE(notices.empty());
    // 12.40 + 11.5 stays just below 24.00, 11.6 reaches it exactly, and 14.6 and 17.6 do the same
    // for 27.00 and 30.00. The ticks after them, at 14.7 and 17.7, stand above a level already
    // given and must stay silent.
    for (double fees : {11.5, 11.6, 14.6, 14.7, 17.6, 17.7}) {
        QString t;
        watch.Tick(fees, std::nullopt, t);
    }
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(notices[0].summary, S("Budget: 80 % reached"));
    EXPECT_EQ(notices[0].body,
              S("Isp: 24.00 of 30.00 spent in the cycle 12/15/2026 to 1/14/2027."));
    EXPECT_EQ(notices[1].summary, S("Budget: 90 % reached"));
    EXPECT_EQ(notices[2].summary, S("Budget: 100 % reached"));
    EXPECT_TRUE(notices[2].body.endsWith(S("\nHung up: the cap of the billing cycle is reached.")));
    EXPECT_EQ(sounds, 3);
    EXPECT_EQ(hangUps, 1);
    QString t;
    // A tick further above the cap does not hang up a second time.
    watch.Tick(18.0, std::nullopt, t);
    EXPECT_EQ(hangUps, 1);
    // The final fees join the cycle's total without another read of the logs: 12.40 + 18.00.
    watch.SessionEnded(18.0);
    EXPECT_DOUBLE_EQ(*watch.CycleSpent(S("Isp")), 30.40);
}

TEST_F(BudgetWatchTest, GermanWindowsGetTheAlertsAndTheTooltipLineInGerman) {
    // Stays in scope for the whole test, so the alerts below are made while the translation is
    // installed. It needs the built .qm file in the binary folder.
    const test::InstalledTranslation german(S(MORVANE_BIN_DIR "/morvane_de.qm"));
    ASSERT_TRUE(german.Installed());
    formats = test::DeDe();
    TBudgetWatch watchDe{catalogue, clock, formats, folder.File(S("Budget.ini"))};
    watchDe.hooks().notify = [this](const QString &s, const QString &b) {
        notices.push_back({s, b});
    };
    watchDe.ReadLogs();
    watchDe.SessionStarted(S("Isp"));
    QString tip = S("1,00 / 0:10:00");
    watchDe.Tick(1.0, std::nullopt, tip);
    EXPECT_EQ(tip, S("1,00 / 0:10:00\nZeitraum: 13,40 von 30,00 (44 %)"));
    // The session jumps from 44 % straight past the three levels to 30.10, and a single notice
    // comes, for the highest.
    watchDe.Tick(17.7, std::nullopt, tip);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].summary, S("Budget: 100 % erreicht"));
    EXPECT_EQ(notices[0].body.toStdString(),
              S("Isp: 30,10 von 30,00 im Abrechnungszeitraum 15.12.2026 bis 14.01.2027 "
                "ausgegeben.\nAufgelegt: Das Limit des Abrechnungszeitraums ist erreicht.")
                  .toStdString());
}

TEST_F(BudgetWatchTest, LevelsGivenStayGivenOverARestartUntilTheNextCycle) {
    watch.ReadLogs();
    watch.SessionStarted(S("Isp"));
    QString t;
    watch.Tick(12.0, std::nullopt, t); // 81 %
    ASSERT_EQ(notices.size(), 1);
    watch.SessionEnded(12.0);
    // As the program logged it.
    folder.Write(S("Work.mvl"), QByteArray(Crlf(kHeader)) + Record("21-DEC-2026", "Isp", "8,00") +
                                    Record("26-DEC-2026", "Isp", "12,00"));

    // A second watch on the same Budget.ini stands for the restarted program: what it knows of the
    // levels given can only come from that file.
    TBudgetWatch restarted{catalogue, clock, formats, folder.File(S("Budget.ini"))};
    std::vector<QString> again;
    restarted.hooks().notify = [&](const QString &s, const QString &) { again.push_back(s); };
    restarted.ReadLogs();
    restarted.SessionStarted(S("Isp"));
    // The logs now hold 4.40 + 8.00 + 12.00 = 24.40, and with 0.50 the cycle is at 24.90.
    restarted.Tick(0.5, std::nullopt, t); // 83 %: 80 was given in this cycle
    EXPECT_TRUE(again.empty());
    restarted.Tick(3.0, std::nullopt, t); // 91 %
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0], S("Budget: 90 % reached"));
    restarted.SessionEnded(3.0);

    // In the next cycle, the levels are given anew.
    clock.SetLocal(QDateTime(QDate(2027, 1, 15), QTime(9, 0)));
    // The new cycle begins on this very day, so the December records in the other log no longer
    // count. 25.00 is 83 % of the cap, enough for the alert even though the session has cost
    // nothing yet.
    folder.Write(S("Work.mvl"), QByteArray(Crlf(kHeader)) + Record("15-JAN-2027", "Isp", "25,00"));
    restarted.ReadLogs();
    restarted.SessionStarted(S("Isp"));
    restarted.Tick(0.0, std::nullopt, t);
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1], S("Budget: 80 % reached"));
}

TEST_F(BudgetWatchTest, ASessionWithoutBudgetOrBeforeTheLogsAreReadAddsNothing) {
    watch.SessionStarted(S("Isp")); // the window has not shown yet
    QString tip = S("x");
    watch.Tick(29.0, std::nullopt, tip);
    EXPECT_EQ(tip, S("x"));
    watch.ReadLogs(); // picks the running session up
    // 12.40 + 29.00 is over the cap, so the first tick after the read hangs up although the
    // session began before it.
    watch.Tick(29.0, std::nullopt, tip);
    EXPECT_EQ(hangUps, 1);
    watch.SessionEnded(29.0);
    watch.SessionStarted(S("Other"));
    tip = S("y");
    // Far above Isp's cap, but this tariff has no budget: the tooltip stays as it was and nothing
    // is added to Isp, whose total remains 12.40 + 29.00.
    watch.Tick(100.0, std::nullopt, tip);
    EXPECT_EQ(tip, S("y"));
    watch.SessionEnded(100.0);
    EXPECT_DOUBLE_EQ(*watch.CycleSpent(S("Isp")), 41.40);
}

} // namespace

namespace {

constexpr quint64 kMb = 1 << 20;

// The data cap: 100 MB, of which the log's companion holds 70 MB in this cycle.
class DataCapTest : public BudgetWatchTest {
  protected:
    // Runs after the base constructor and replaces its Isp.MVT with one that also has a data cap;
    // the money cap stays.
    DataCapTest() {
        folder.Write(S("Isp.MVT"), Crlf("[Tarife]\n0=Day;0;24;9;60;60;2\n[Budget]\nZyklustag=15\n"
                                        "Geldlimit=30\nDatenlimit=100\nAuflegen=1\n"));
        // Received and sent count together: 60 MB and 10 MB. The line names no provider, but its
        // date and times are those of the isp record in Work.mvl.
        folder.Write(S("Work.mvv"), Crlf("Date,LogIn,LogOut,Received,Sent\n"
                                         "21-DEC-2026,10:00:00,11:00:00,62914560,10485760\n"));
    }
    void Tick(double fees, quint64 bytes) {
        QString t;
        watch.Tick(fees, bytes, t);
    }
    QStringList Summaries() const {
        QStringList s;
        for (const Notice &n : notices)
            s << n.summary;
        return s;
    }
};

TEST_F(DataCapTest, TheVolumesCrossTheLevelsOfTheDataCapApartFromTheMoney) {
    watch.ReadLogs();
    EXPECT_EQ(watch.Spendings()[0].loggedBytes, 70 * kMb);
    watch.SessionStarted(S("Isp"));
    // Volumes are passed for the session alone, like the fees, and come on top of the logged 70
    // MB.
    Tick(0.1, 9 * kMb); // 79 % of the data, 41 % of the money
    EXPECT_TRUE(notices.empty());
    Tick(0.2, 11 * kMb);
    ASSERT_EQ(Summaries(), QStringList{S("Budget: 80 % of the data cap reached")});
    EXPECT_EQ(notices[0].body,
              S("Isp: 81.0 MB of 100.0 MB used in the cycle 12/15/2026 to 1/14/2027."));
    // The fees reach 24.40 and the data 91 MB in the same tick. Both alerts come, the money's
    // first, as the list below expects.
    Tick(12.0, 21 * kMb); // the money at 81 %, the data at 91 %: each its own level
    EXPECT_EQ(Summaries(),
              (QStringList{S("Budget: 80 % of the data cap reached"), S("Budget: 80 % reached"),
                           S("Budget: 90 % of the data cap reached")}));
    EXPECT_EQ(sounds, 2); // one a tick
    EXPECT_EQ(hangUps, 0);
    // 70 MB and 30 MB meet the data cap exactly, and that alone hangs up while the money is still
    // at 81 %.
    Tick(12.1, 30 * kMb);
    ASSERT_EQ(notices.size(), 4);
    EXPECT_EQ(notices[3].summary, S("Budget: 100 % of the data cap reached"));
    EXPECT_TRUE(
        notices[3].body.endsWith(S("\nHung up: the data cap of the billing cycle is reached.")));
    EXPECT_EQ(hangUps, 1);
    watch.SessionEnded(12.1, 30 * kMb);
    EXPECT_EQ(*watch.CycleBytes(S("Isp")), 100 * kMb);

    // The money cap's memory stays as it was; the data cap's has a section of its own.
    const QByteArray memory = folder.Read(S("Budget.ini"));
    // An entry holds the first day of the cycle and then the levels given. The date ties them to
    // that cycle, so they lose their force when the next one starts.
    EXPECT_TRUE(memory.contains("[Warnungen]\r\nIsp=2026-12-15;80\r\n")) << memory.constData();
    EXPECT_TRUE(memory.contains("[WarnungenDaten]\r\nIsp=2026-12-15;80;90;100\r\n"))
        << memory.constData();
    // The session's money as the program would have logged it: the restarted watch begins at 4.40
    // + 8.00 + 12.10 = 24.50, and 4.00 more make 28.50.
    folder.Write(S("Work.mvl"), QByteArray(Crlf(kHeader)) + Record("21-DEC-2026", "isp", "8.00") +
                                    Record("26-DEC-2026", "Isp", "12,10"));
    TBudgetWatch restarted{catalogue, clock, formats, folder.File(S("Budget.ini"))};
    std::vector<QString> again;
    restarted.hooks().notify = [&](const QString &s, const QString &) { again.push_back(s); };
    restarted.ReadLogs();
    restarted.SessionStarted(S("Isp"));
    QString t;
    restarted.Tick(4.0, 0, t); // the money at 95 %; the data's levels were given
    EXPECT_EQ(again, std::vector<QString>{S("Budget: 90 % reached")});
}

// Reads that the test runs when it chooses, as a thread would between two ticks.
class HeldTasks final : public IBackgroundTasks {
  public:
    // Runs nothing yet: both halves are kept until the test calls Finish.
    void Run(std::function<void()> work, std::function<void()> done) override {
        held.push_back({std::move(work), std::move(done)});
    }
    // Runs the oldest held read; at least one must be held. The entry is taken out before it runs,
    // because its end may start another read, which adds to the same list.
    void Finish() {
        auto [work, done] = std::move(held.front());
        held.erase(held.begin());
        work();
        done();
    }
    std::vector<std::pair<std::function<void()>, std::function<void()>>> held;
};

class ReadDuringSessionTest : public BudgetWatchTest {
  protected:
    // Declared before the watch that gets its address, so it also outlives that watch.
    HeldTasks tasks;
    TBudgetWatch threaded{catalogue, clock, formats, folder.File(S("Budget.ini")), &tasks};
};

TEST_F(ReadDuringSessionTest, TicksAndASessionsEndDuringTheReadCountOnce) {
    threaded.ReadLogs();
    EXPECT_FALSE(threaded.LogsRead());
    ASSERT_EQ(tasks.held.size(), 1u);
    threaded.SessionStarted(S("Isp"));
    QString t;
    threaded.Tick(2.0, std::nullopt, t);
    threaded.Tick(3.0, std::nullopt, t);
    // That session ends and is logged while the read runs; the next one starts.
    threaded.SessionEnded(3.0);
    folder.Write(S("Work.mvl"), QByteArray(Crlf(kHeader)) + Record("21-DEC-2026", "isp", "8.00") +
                                    Record("26-DEC-2026", "Isp", "3,00"));
    threaded.SessionStarted(S("Isp"));
    threaded.Tick(1.0, std::nullopt, t);
    // The read happens only now, after the log has gained the 3,00 that the watch itself counted
    // as an ended session.
    tasks.Finish();
    ASSERT_TRUE(threaded.LogsRead());
    // That session's 3.00 appears once, not once from the file and once from the watch. The
    // running session's 1.00 is not logged yet and comes on top: 15.40 + 1.00 = 16.40.
    EXPECT_EQ(threaded.Spendings()[0].loggedCents, 1240 + 300);
    EXPECT_DOUBLE_EQ(*threaded.CycleSpent(S("Isp")), 16.40);
    threaded.Tick(1.5, std::nullopt, t);
    EXPECT_DOUBLE_EQ(*threaded.CycleSpent(S("Isp")), 16.90);
    // Read again now, the logs hold what the watch counted.
    threaded.SessionEnded(1.5);
    folder.Write(S("Work.mvl"), QByteArray(Crlf(kHeader)) + Record("21-DEC-2026", "isp", "8.00") +
                                    Record("26-DEC-2026", "Isp", "3,00") +
                                    Record("26-DEC-2026", "Isp", "1,50"));
    // 16.90 as counted live; the logs now add up to the same, 4.40 + 8.00 + 3.00 + 1.50, so
    // reading them again must change nothing.
    const double counted = *threaded.CycleSpent(S("Isp"));
    threaded.ReadLogs();
    tasks.Finish();
    EXPECT_DOUBLE_EQ(*threaded.CycleSpent(S("Isp")), counted);
}

TEST_F(ReadDuringSessionTest, AReadAskedDuringOneStartsOverAfterIt) {
    int reads = 0;
    threaded.hooks().logsRead = [&] { ++reads; };
    threaded.ReadLogs();
    threaded.ReadLogs(); // the viewer rewrote a log meanwhile
    tasks.Finish();      // the first, told to stop, gives nothing
    EXPECT_EQ(reads, 0);
    // The end of the stopped read has itself queued the new one, without another call from the
    // test.
    ASSERT_EQ(tasks.held.size(), 1u);
    tasks.Finish();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(threaded.Spendings()[0].loggedCents, 1240);
}

// The program ends during a read (SIGTERM): the read stops and its end is never delivered.
TEST_F(BudgetWatchTest, AWatchGoneDuringAReadOnAThreadIsNotCalled) {
    QByteArray big = Crlf(kHeader);
    // About 6.7 MB of records, to keep the thread busy while the watch is destroyed.
    for (int i = 0; i < 100000; ++i)
        big += Record("16-DEC-2026", "Isp", "0,01");
    folder.Write(S("Big.mvl"), big);
    // Declared outside the block, so that a callback arriving late would still be counted and not
    // write to a dead variable.
    int reads = 0;
    {
        TThreadTasks tasks;
        auto gone = std::make_unique<TBudgetWatch>(catalogue, clock, formats,
                                                   folder.File(S("Budget.ini")), &tasks);
        gone->hooks().logsRead = [&] { ++reads; };
        gone->ReadLogs();
        EXPECT_TRUE(gone->Reading());
        // The watch goes first and the task runner at the end of the block. Events are processed
        // after both, since the end of a read could be waiting in the queue at either point.
        gone.reset();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(reads, 0);
}

} // namespace
