// The report's totals of a period: where a session counts, what it adds, the groups, the texts.
#include "log/LogViewer.h"
#include "log/Report.h"
#include "log/ReportText.h"
#include "log/ViewedLog.h"
#include "platform/ProgramFolder.h"
#include "support/FakeClock.h"
#include "support/FakeLogViewerHost.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <random>

using namespace morvane;
using namespace morvane::test;

namespace {

// Has no line end, so that a test can pass the bare header as a whole log.
const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";

// Builds one record without its line end. The tariff argument lands in the sixth field, headed
// Provider, and the report names its tariff groups by that field; the seventh is fixed at
// "Normal". The weekday is always 2, whatever the date. Names go in as given, so a quote inside
// one must come already doubled.
QByteArray Record(const char *date, const char *in, const char *out, int seconds, int units,
                  const char *fees, const char *tariff = "ISP1", const char *connection = "Home") {
    return QByteArray("2,") + date + ',' + in + ',' + out + ',' + QByteArray::number(seconds) +
           ",\"" + tariff + "\",\"Normal\"," + QByteArray::number(units) + ",\"" + fees + "\",\"" +
           connection + '"';
}

// The header always ends in CRLF; only the records take the chosen end, the last one included.
QByteArray Log(const QList<QByteArray> &lines, const char *end = "\r\n") {
    QByteArray out = kHeader + "\r\n";
    for (const QByteArray &line : lines)
        out += line + end;
    return out;
}

TReport ReportOf(const QByteArray &log, const TReportPeriod &period, unsigned threads = 1) {
    TReportTally tally(period);
    // The reader may look 16 bytes past a line, as it may in the mapped file.
    QByteArray padded = log;
    // 64 zero bytes cover those 16 with room to spare. The size handed over next is that of log
    // without them, so they can be looked at but are not part of the log.
    padded.append(64, '\0');
    tally.AddLogBytes(padded.constData(), log.size(), threads);
    return tally.Result();
}

// Both ends belong to the period: LastDayAlone below gives the same day twice and still counts
// that day's session.
const TReportPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

// Sessions on both sides of the month's edges; each line names where it counts.
const QList<QByteArray> kEdges = {
    // Starts on the last day before the month, just before midnight, ends inside it: November.
    Record("30-NOV-2026", "23:59:00", "00:20:00", 1260, 11, "1.32"),
    // Starts at the first second of the month.
    Record("01-DEC-2026", "00:00:00", "00:01:00", 60, 1, "0.12"),
    // Starts before midnight of the month's last day and ends in January: December.
    Record("31-DEC-2026", "23:50:00", "00:30:00", 2400, 20, "2.40"),
    // The first second of the next month.
    Record("01-JAN-2027", "00:00:00", "00:10:00", 600, 5, "0.60"),
};

struct PeriodCase {
    const char *name;
    TReportPeriod period;
    qint64 sessions, seconds, units, cents;
};

// The sums come from kEdges. December takes its second and third record: 60 + 2400 = 2460 seconds,
// 1 + 20 = 21 units, 12 + 240 = 252 cents. AcrossTheYear takes the third and fourth: 2400 + 600 =
// 3000 seconds.
const PeriodCase kPeriodCases[] = {
    {"November", {QDate(2026, 11, 1), QDate(2026, 11, 30)}, 1, 1260, 11, 132},
    {"December", kDecember, 2, 2460, 21, 252},
    {"January", {QDate(2027, 1, 1), QDate(2027, 1, 31)}, 1, 600, 5, 60},
    {"LastDayAlone", {QDate(2026, 12, 31), QDate(2026, 12, 31)}, 1, 2400, 20, 240},
    {"DayBeforeTheLogBegins", {QDate(2026, 11, 29), QDate(2026, 11, 29)}, 0, 0, 0, 0},
    {"AcrossTheYear", {QDate(2026, 12, 31), QDate(2027, 1, 1)}, 2, 3000, 25, 300},
    {"Everything", {QDate(1900, 1, 1), QDate(9999, 12, 31)}, 4, 4320, 37, 444},
};

class ReportPeriods : public ::testing::TestWithParam<PeriodCase> {};

// A session is not split at midnight: the one from 31-DEC 23:50 to 00:30 gives all its 2400
// seconds to December, and January has only the 600 of its own.
TEST_P(ReportPeriods, SessionCountsOnTheDayItStarted) {
    const PeriodCase &c = GetParam();
    const TReport r = ReportOf(Log(kEdges), c.period);
    EXPECT_EQ(r.total.entries, c.sessions);
    EXPECT_EQ(r.total.seconds, c.seconds);
    EXPECT_EQ(r.total.units, c.units);
    EXPECT_EQ(r.total.feeCents, c.cents);
}

// The name of a case becomes part of its test's name, so it must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Edges, ReportPeriods, ::testing::ValuesIn(kPeriodCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Report, RecordsAddAsTheViewerAddsThem) {
    const QByteArray log = Log({
        Record("02-DEC-2026", "10:00:00", "11:00:00", 3600, 30, "3.60"),
        // Units that are no number: the duration counts, units and fees do not.
        "2,03-DEC-2026,10:00:00,10:10:00,600,\"ISP1\",\"Normal\",x,\"9.99\",\"Home\"",
        // A comma as decimal separator, inside the quotes.
        Record("04-DEC-2026", "10:00:00", "10:01:00", 60, 1, "0,12"),
        // A month written in lower case reads as that month.
        "2,05-dec-2026,10:00:00,10:01:00,60,\"ISP1\",\"Normal\",1,\"0.12\",\"Home\"",
        // A lone head last: the session still runs and does not count yet.
        "2,06-DEC-2026,10:00:00,",
    });
    const TReport r = ReportOf(log, kDecember);
    // Five lines, four sessions: the lone head is left out. The line with units x is a session and
    // adds its 600 seconds, but no units and nothing of its 9.99.
    EXPECT_EQ(r.total.entries, 4);
    EXPECT_EQ(r.total.seconds, 3600 + 600 + 60 + 60);
    EXPECT_EQ(r.total.units, 32);
    // 360 + 12 + 12 cents; 0,12 reads as 12 cents just as 0.12 does.
    EXPECT_EQ(r.total.feeCents, 384);
}

// Volumes come from the log's companion, matched by date, login and logout in file order; a
// record outside the period still takes its line, so the next of its key gets its own.
TEST(Report, VolumesOfTheCompanionCountWhereTheirRecordsCount) {
    TempFolder dir;
    dir.Write(QStringLiteral("morvane.mvl"),
              Log({Record("30-NOV-2026", "23:00:00", "23:10:00", 600, 5, "0.60"),
                   Record("02-DEC-2026", "10:00:00", "10:01:00", 60, 1, "0.12", "ISP1", "Home"),
                   Record("02-DEC-2026", "10:00:00", "10:01:00", 60, 1, "0.12", "Mobile", "Home"),
                   Record("03-DEC-2026", "11:00:00", "11:05:00", 300, 3, "0.36", "ISP1", "Work"),
                   Record("04-DEC-2026", "12:00:00", "12:05:00", 300, 3, "0.36", "ISP1", "Work")}));
    dir.Write(QStringLiteral("morvane.mvv"), "Date,LogIn,LogOut,Received,Sent\r\n"
                                             "30-NOV-2026,23:00:00,23:10:00,999,999\r\n"
                                             "02-DEC-2026,10:00:00,10:01:00,1000,10\r\n"
                                             "02-DEC-2026,10:00:00,10:01:00,2000,20\r\n"
                                             "03-DEC-2026,11:00:00,11:05:00,4000,40\r\n");
    dir.Write(QStringLiteral("plain.mvl"),
              Log({Record("05-DEC-2026", "10:00:00", "10:01:00", 60, 1, "0.12")}));
    // One tally takes both logs in turn and adds them up. The second has no companion, yet the
    // result still reports volumes because the first has one.
    TReportTally tally(kDecember);
    ASSERT_TRUE(tally.AddLogFile(dir.File(QStringLiteral("morvane.mvl"))).ok());
    ASSERT_TRUE(tally.AddLogFile(dir.File(QStringLiteral("plain.mvl"))).ok());
    const TReport r = tally.Result();
    EXPECT_TRUE(r.volumes);
    EXPECT_EQ(r.total.entries, 5);
    // The order is sessions with a volume, received, sent. 1000 + 2000 + 4000 = 7000; the 999 of
    // 30-NOV lies outside December, and the sessions of 04-DEC and 05-DEC have no line, so 3 of
    // the 5 sessions count.
    EXPECT_EQ(r.volume, (TReportVolume{3, 7000, 70}));
    ASSERT_EQ(r.tariffs.size(), 2u);
    // The two sessions of 02-DEC share one key and differ in tariff, so the file order shows here:
    // ISP1 takes the first line, 1000, and adds the 4000 of 03-DEC; Mobile takes the second, 2000.
    EXPECT_EQ(r.tariffs[0].volume, (TReportVolume{2, 5000, 50})); // ISP1
    EXPECT_EQ(r.tariffs[1].volume, (TReportVolume{1, 2000, 20})); // Mobile
    ASSERT_EQ(r.connections.size(), 2u);
    EXPECT_EQ(r.connections[1].volume, (TReportVolume{1, 4000, 40})); // Work

    const QJsonObject total =
        QJsonDocument::fromJson(ReportJson(r)).object()[QStringLiteral("total")].toObject();
    EXPECT_EQ(total[QStringLiteral("received")].toInteger(), 7000);
    EXPECT_EQ(total[QStringLiteral("sent")].toInteger(), 70);
    EXPECT_EQ(total[QStringLiteral("volume_sessions")].toInteger(), 3);
    const QString table = QString::fromUtf8(ReportTable(r, TFormatSettings::EnUs()));
    EXPECT_TRUE(table.contains(QStringLiteral("Received"))) << qPrintable(table);
    EXPECT_TRUE(table.contains(QStringLiteral("7 KB"))) << qPrintable(table);
}

TEST(Report, EmptyAndHeaderOnlyLogsGiveNothing) {
    // No bytes at all, a header that stops before its line end, and a header with one: in neither
    // form may the header be taken for a session.
    for (const QByteArray &log : {QByteArray(), kHeader, kHeader + "\r\n"}) {
        const TReport r = ReportOf(log, kDecember);
        EXPECT_EQ(r.total, TRowTotals{}) << log.constData();
        EXPECT_TRUE(r.tariffs.empty());
    }
}

TEST(Report, GroupsByTariffAndConnectionWithTheirNamesAsWritten) {
    const QByteArray log = Log({
        Record("02-DEC-2026", "10:00:00", "10:01:00", 60, 1, "0.12", "Tele \"\"Nord\"\"", "A,B"),
        Record("03-DEC-2026", "10:00:00", "10:01:00", 60, 1, "0.12", "ISP1", "Home"),
        // The same names unquoted, and a blank that sends the line the careful way.
        "2,04-DEC-2026,10:00:00,10:01:00,60,ISP1,Normal,1,\"0.12\",Home",
        "2, 05-DEC-2026,10:00:00,10:01:00,60,\"Tele \"\"Nord\"\"\",\"Normal\",1,\"0.12\",\"\"",
    });
    const TReport r = ReportOf(log, kDecember);
    // Groups come sorted by name, not in order of appearance: Tele "Nord" is first in the log, yet
    // ISP1 leads. Quoted and unquoted spellings meet in one group, since outer quotes are taken
    // off and doubled ones read as one.
    ASSERT_EQ(r.tariffs.size(), 2u);
    EXPECT_EQ(r.tariffs[0].name, QStringLiteral("ISP1"));
    EXPECT_EQ(r.tariffs[0].totals.entries, 2);
    EXPECT_EQ(r.tariffs[1].name, QStringLiteral("Tele \"Nord\""));
    EXPECT_EQ(r.tariffs[1].totals.entries, 2);
    ASSERT_EQ(r.connections.size(), 3u);
    // A session without a connection is not dropped; it forms a group with an empty name, which
    // sorts first. The comma in A,B stands inside quotes and does not split the field.
    EXPECT_EQ(r.connections[0].name, QString());
    EXPECT_EQ(r.connections[1].name, QStringLiteral("A,B"));
    EXPECT_EQ(r.connections[2].name, QStringLiteral("Home"));
    EXPECT_EQ(r.connections[2].totals.entries, 2);
    EXPECT_EQ(r.total.entries, 4);
}

TEST(Report, LineEndsAreThoseTheViewerReads) {
    const QByteArray a = Record("02-DEC-2026", "10:00:00", "10:01:00", 60, 1, "0.12");
    const QByteArray b = Record("03-DEC-2026", "10:00:00", "10:02:00", 120, 2, "0.24");
    for (const char *end : {"\r\n", "\n", "\r"}) {
        const TReport r = ReportOf(Log({a, b}, end), kDecember);
        // The message gives the code of the first character: 10 for a line feed, 13 for both CRLF
        // and a lone carriage return.
        EXPECT_EQ(r.total.entries, 2) << int(end[0]);
        EXPECT_EQ(r.total.seconds, 180) << int(end[0]);
    }
    // The last record without a line end counts too.
    EXPECT_EQ(ReportOf(kHeader + "\r\n" + a, kDecember).total.entries, 1);
}

// A log of many lines of many forms: the report over every month agrees with the viewer's
// figures of the rows whose date falls in it, read in one piece or in many.
TEST(Report, AgreesWithTheViewerOverEveryMonthInPiecesOrWhole) {
    // The fixed seed gives the same log on every run of a build, so a failure can be repeated.
    std::mt19937 rng(7);
    const char *tariffs[] = {"ISP1", "City Net", "Tele \"\"Nord\"\""};
    const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    QList<QByteArray> lines;
    for (int i = 0; i < 60000; ++i) {
        // Days stop at 28, so each date exists in every month. The years run from 2025 to 2027,
        // the same three the loop over the months walks below.
        const QByteArray date = QByteArray::number(1 + rng() % 28).rightJustified(2, '0') + '-' +
                                months[rng() % 12] + "-202" + QByteArray::number(5 + rng() % 3);
        QByteArray line = Record(date.constData(), "10:00:00", "11:00:00", int(rng() % 7200),
                                 int(rng() % 100), "1.23", tariffs[rng() % 3]);
        // About 3 lines in 16 are altered; the rest keep the program's own form, so the quick and
        // the careful reading both get work and must add up together.
        switch (rng() % 16) {
        case 0:
            line.replace(",\"Normal\"", ", \"Normal\"");
            break; // a blank: the careful way
        case 1:
            line = "garbage without fields";
            break;
        case 2:
            line.replace("-202", "-XYZ-");
            break; // a date that cannot be read
        default:
            break;
        }
        lines << line;
    }
    // Line ends of all three kinds, so that some fall across the reader's 64-byte blocks.
    QByteArray log = kHeader + "\r\n";
    const char *ends[] = {"\r\n", "\r\n", "\n", "\r"};
    for (const QByteArray &line : lines)
        log += line + ends[rng() % 4];
    TempFolder dir;
    dir.Write(QStringLiteral("big.mvl"), log);
    TViewedLog viewed;
    ASSERT_TRUE(viewed.Load(dir.File(QStringLiteral("big.mvl"))).ok());
    for (int year = 2025; year <= 2027; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            // The last day is the day before the next month's first: for February 2025, 1 March
            // less one day is 28 February.
            const TReportPeriod period{first, first.addMonths(1).addDays(-1)};
            // The expected total is built row by row from the viewer's date and figures, without
            // the tally, so that a slip in the tally shows as a difference.
            TRowTotals expected;
            for (int row = 0; row < viewed.Count(); ++row) {
                const QDate day = DateOf(viewed.RecordDate(row));
                if (period.Contains(day)) expected.Add(viewed.Figures(row));
            }
            EXPECT_EQ(ReportOf(log, period, 1).total, expected) << year << '-' << month;
            // The same bytes with four threads: a record lost or counted twice where the log is
            // divided would change the total.
            EXPECT_EQ(ReportOf(log, period, 4).total, expected) << year << '-' << month;
        }
    }
}

// The viewer's own summary of a month ("&Period" marks from its first to its last day) is the
// report's total of that month, for a log in the order the program writes it.
TEST(Report, TotalOfAMonthIsTheViewersSummaryOfIt) {
    TempFolder dir;
    QList<QByteArray> lines;
    const char *days[] = {"30-NOV-2026", "01-DEC-2026", "15-DEC-2026", "31-DEC-2026",
                          "01-JAN-2027"};
    // n runs on through all the days, so no two records have the same seconds or units, and a
    // marking one row off would change the sums. December has n from 3 to 11: 63 units, 100 * 63 +
    // 9 * 7 = 6363 seconds and 9 * 37 = 333 cents.
    int n = 0;
    for (const char *day : days)
        for (int k = 0; k < 3; ++k, ++n)
            lines << Record(day, "10:00:00", "11:00:00", 100 * n + 7, n, "0.37");
    dir.Write(QStringLiteral("morvane.mvl"), Log(lines));
    FakeLogViewerHost host;
    host.logFile = dir.File(QStringLiteral("morvane.mvl"));
    host.settingsFile = dir.File(QStringLiteral("morvane.INI"));
    host.logFileNames = {QStringLiteral("morvane")};
    const TProgramFolder folder{dir.Path(), QStringLiteral("morvane")};
    const FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))};
    ScriptedDialogs dialogs;
    ScriptedNewLogPrompt prompt;
    RecordingProcessLauncher launcher;
    TLogViewer viewer{host, folder, TFormatSettings::EnUs(), clock, dialogs, prompt, launcher};
    viewer.FormCreate();
    viewer.FormShow();
    viewer.LoadList();
    // Has to follow LoadList, since there must be rows to mark; the summary fields compared below
    // are those of this marking.
    viewer.BtnAbrZeitrClick();

    const TReport r = ReportOf(Log(lines), kDecember);
    EXPECT_EQ(viewer.EdtEintraege, QString::number(r.total.entries));
    EXPECT_EQ(viewer.EdtDauer, TLogFile::FormatDuration(r.total.seconds, true, QLatin1Char(':')));
    EXPECT_EQ(viewer.EdtEinheiten, QString::number(r.total.units));
    EXPECT_EQ(viewer.EdtDM, QString::fromLatin1(CentsText(r.total.feeCents)));
    // The checks above only hold the two sides against each other; this one pins the number
    // itself, three December days with three sessions each.
    EXPECT_EQ(r.total.entries, 9);
}

// The quick reading of the program's dates gives the day the viewer's ParseDate gives, over
// every day of four centuries, leap days and impossible days included.
TEST(Report, RecordDayIsTheViewersDate) {
    const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // 1900 and 2100 divide by 4 yet are no leap years, while 2000 and 2400 are, so 29-FEB must be
    // judged differently among them. 0 and 9999 are the ends of the four-digit field.
    for (int year : {0, 1, 1899, 1900, 2000, 2024, 2026, 2100, 2400, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const QByteArray line = "2," + QByteArray::number(day).rightJustified(2, '0') +
                                        '-' + months[month - 1] + '-' +
                                        QByteArray::number(year).rightJustified(4, '0') +
                                        ",10:00:00,11:00:00,60,\"ISP1\",\"Normal\",1,\"0.12\",\"\"";
                // For an impossible day, such as 00 or 32, this is whatever DateOf and toJulianDay
                // give for a date that cannot be read. RecordDay has to return the same value, so
                // its answer to bad dates is fixed here too.
                const qint64 viewer = DateOf(viewedlog::ParseDateField(line)).toJulianDay();
                ASSERT_EQ(RecordDay(line.constData(), line.size()), viewer) << line.constData();
            }
        }
    }
}

TEST(ReportText, JsonIsOneObjectWithNumbersAsNumbersAndIsoDates) {
    const QByteArray log = Log({
        Record("02-DEC-2026", "10:00:00", "11:02:00", 3720, 31, "3.72", "Tele \"\"Nord\"\"",
               "Home"),
        Record("03-DEC-2026", "10:00:00", "10:00:05", 5, 1, "0.05", "ISP1", ""),
    });
    TReportTally tally(kDecember);
    QByteArray padded = log + QByteArray(64, '\0');
    tally.AddLogBytes(padded.constData(), log.size(), 1);
    TReport r = tally.Result();
    r.logs = QStringList{QStringLiteral("morvane")};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(ReportJson(r), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    const QJsonObject o = doc.object();
    // QJsonObject hands out its keys sorted, so this checks which keys there are and not the order
    // they are written in. A key added to the report fails here until it is listed.
    EXPECT_EQ(o.keys(),
              (QStringList{QStringLiteral("connections"), QStringLiteral("cycles"),
                           QStringLiteral("from"), QStringLiteral("logs"),
                           QStringLiteral("tariffs"), QStringLiteral("to"), QStringLiteral("total"),
                           QStringLiteral("version"), QStringLiteral("volumes")}));
    EXPECT_FALSE(o[QStringLiteral("cycles")].toBool());
    EXPECT_FALSE(o[QStringLiteral("volumes")].toBool());
    EXPECT_EQ(o[QStringLiteral("version")].toInt(), 1);
    EXPECT_EQ(o[QStringLiteral("from")].toString(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(o[QStringLiteral("to")].toString(), QStringLiteral("2026-12-31"));
    const QJsonObject total = o[QStringLiteral("total")].toObject();
    EXPECT_EQ(total[QStringLiteral("sessions")].toInt(), 2);
    EXPECT_EQ(total[QStringLiteral("seconds")].toInt(), 3725);
    EXPECT_EQ(total[QStringLiteral("units")].toInt(), 32);
    EXPECT_TRUE(total[QStringLiteral("fees")].isDouble());
    EXPECT_DOUBLE_EQ(total[QStringLiteral("fees")].toDouble(), 3.77);
    const QJsonArray tariffs = o[QStringLiteral("tariffs")].toArray();
    ASSERT_EQ(tariffs.size(), 2);
    EXPECT_EQ(tariffs[1].toObject()[QStringLiteral("name")].toString(),
              QStringLiteral("Tele \"Nord\""));
    // The name must be present as an empty string; a missing key would give an undefined value,
    // which does not equal one.
    EXPECT_EQ(o[QStringLiteral("connections")].toArray()[0].toObject()[QStringLiteral("name")],
              QString());
    // The fees stand with two decimals, as the log keeps them.
    EXPECT_TRUE(ReportJson(r).contains("\"fees\": 3.77"));
}

TEST(ReportText, CsvQuotesWhatNeedsQuotingAndAmountsUsePoints) {
    TReport r;
    r.period = kDecember;
    r.total = {2, 65, 2, 1005};
    r.volume = {1, 2048, 512};
    const TReportPeriod cycle{QDate(2026, 11, 15), QDate(2026, 12, 14)};
    // This group has a cycle of its own, 15 November to 14 December, and its row prints those
    // dates with a 1 in the last column; the other rows print the report's period and a 0.
    r.tariffs = {{QStringLiteral("Smart, \"Co\""), {2, 65, 2, 1005}, cycle, true, r.volume}};
    r.connections = {{QStringLiteral("Home"), {2, 65, 2, 1005}, kDecember, false, r.volume}};
    // A volume is held as sessions, received, sent, but the columns run received, sent, sessions:
    // {1, 2048, 512} becomes 2048,512,1. Only the name with a comma and quotes is quoted, its own
    // quotes doubled.
    EXPECT_EQ(ReportCsv(r),
              QByteArray("group,name,sessions,seconds,units,fees,received,sent,volume_sessions,"
                         "from,to,cycle\r\n"
                         "total,,2,65,2,10.05,2048,512,1,2026-12-01,2026-12-31,0\r\n"
                         "tariff,\"Smart, \"\"Co\"\"\",2,65,2,10.05,2048,512,1,2026-11-15,"
                         "2026-12-14,1\r\n"
                         "connection,Home,2,65,2,10.05,2048,512,1,2026-12-01,2026-12-31,0\r\n"));
}

TEST(ReportText, TableUsesTheRegionalFormats) {
    TReport r;
    r.period = kDecember;
    r.logs = QStringList{QStringLiteral("morvane")};
    // 3720 seconds are 1:02:00, and 372 cents are 3,72 with the German decimal comma.
    r.total = {1, 3720, 31, 372};
    r.tariffs = {{QStringLiteral("ISP1"), r.total, kDecember, false, {}}};
    // The empty connection name is printed as (none), so that its row still has a label.
    r.connections = {{QString(), r.total, kDecember, false, {}}};
    TFormatSettings de = TFormatSettings::DeDe();
    const QString table = QString::fromUtf8(ReportTable(r, de));
    EXPECT_TRUE(table.contains(de.ShortDate(QDate(2026, 12, 1)))) << qPrintable(table);
    EXPECT_TRUE(table.contains(QStringLiteral("1:02:00"))) << qPrintable(table);
    EXPECT_TRUE(table.contains(QStringLiteral("3,72"))) << qPrintable(table);
    EXPECT_TRUE(table.contains(QStringLiteral("(none)"))) << qPrintable(table);
}

// Cents below 10 need a leading zero: 5 is 0.05, not 0.5. 123456789012 does not fit into 32 bits,
// so the amount must be carried in 64, and no thousands separators are put in.
TEST(ReportText, CentsAsAmounts) {
    EXPECT_EQ(CentsText(0), QByteArray("0.00"));
    EXPECT_EQ(CentsText(5), QByteArray("0.05"));
    EXPECT_EQ(CentsText(372), QByteArray("3.72"));
    EXPECT_EQ(CentsText(123456789012), QByteArray("1234567890.12"));
}

} // namespace
