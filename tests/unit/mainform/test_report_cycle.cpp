// `morvane --report --cycle`: each budgeted tariff over its own cycle, the others over the month,
// and the same figures as the running meter's ledger of the cycle.
#include "mainform/CommandLine.h"
#include "mainform/ReportCommand.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "session/CycleLedger.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace morvane;
using namespace morvane::test;

namespace {

const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection"
                           "\r\n";

// The tariff's name goes into the Provider column, while the Tariff column holds the row name
// Normal. Duration, units and log-out time are fixed, so two sessions always make 3600 seconds and
// 6 units. The fees are passed as text so that a case can write them with a comma.
QByteArray Record(const char *date, const char *tariff, const char *fees,
                  const char *in = "10:00:00", const char *connection = "Home") {
    return QByteArray("2,") + date + ',' + in + ",10:30:00,1800,\"" + tariff +
           "\",\"Normal\",3,\"" + fees + "\",\"" + connection + "\"\r\n";
}

// The Budget section is what gives a tariff its own cycle. A cycle day of 0 stands for the last
// day of the month, whichever date that is.
QByteArray TariffFile(int cycleDay) {
    return "[Tarife]\r\n0=Day;0;24;9;60;60;2\r\n[Budget]\r\nZyklustag=" +
           QByteArray::number(cycleDay) + "\r\nGeldlimit=30\r\n";
}

class ReportCycle : public ::testing::Test {
  protected:
    // The caller passes just the extra options; the command and --cycle are added here. The clock
    // is set anew on each run, since the current day decides which cycle is reported.
    TCommandOutcome Run(const QDate &today, QStringList args) {
        clock.SetLocal(QDateTime(today, QTime(12, 0)));
        args.prepend(QStringLiteral("--report"));
        args << QStringLiteral("--cycle");
        // The query can be dereferenced because --report was put in front above.
        return RunReport(*ParseCommandLine(args).query, folder, clock, formats);
    }
    QJsonObject Json(const QDate &today) {
        const TCommandOutcome o = Run(today, {QStringLiteral("--json")});
        EXPECT_EQ(o.code, 0) << o.err.constData();
        return QJsonDocument::fromJson(o.out).object();
    }
    // Finds a tariff by its exact spelling. If it is missing the test is marked as failed and gets
    // an empty object, whose fields read as 0, false or empty.
    static QJsonObject Named(const QJsonObject &report, const char *name) {
        for (const QJsonValue &t : report[QStringLiteral("tariffs")].toArray())
            if (t.toObject()[QStringLiteral("name")].toString() == QLatin1String(name))
                return t.toObject();
        ADD_FAILURE() << "no tariff " << name;
        return {};
    }
    TempFolder dir;
    // Built from the path of the member above, so the order of the two matters.
    TProgramFolder folder{dir.Path(), QStringLiteral("morvane")};
    FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(12, 0))};
    TFormatSettings formats = TFormatSettings::EnUs();
};

// One cycle and the records around its edges. Both days are inclusive, so the next cycle begins on
// the day after the second one.
struct EdgeCase {
    const char *name;
    int cycleDay;
    QDate today;
    QDate from, to; // the cycle the figures cover
    QList<QByteArray> records;
    int sessions; // of them in the cycle
};

// The first case has cycle day 15 and today 21 December, so the cycle is 15 December to 14
// January. The login at 23:59:59 on the 14th is out, midnight on the 15th is in, 14 January is in
// and 15 January is out: 2 sessions. With cycle day 0 a cycle ends one day before the next month's
// last day: from 30 November to 30 December, and from 28 February 2027 to 30 March.
const EdgeCase kEdges[] = {
    {"BegunJustBeforeTheFirstDay",
     15,
     QDate(2026, 12, 21),
     QDate(2026, 12, 15),
     QDate(2027, 1, 14),
     {Record("14-DEC-2026", "Isp", "1.00", "23:59:59"),
      Record("15-DEC-2026", "Isp", "1.00", "00:00:00"),
      Record("14-JAN-2027", "Isp", "1.00", "23:59:00"), Record("15-JAN-2027", "Isp", "1.00")},
     2},
    {"AcrossTheYearsEnd",
     15,
     QDate(2027, 1, 3),
     QDate(2026, 12, 15),
     QDate(2027, 1, 14),
     {Record("15-DEC-2026", "Isp", "1.00"), Record("31-DEC-2026", "Isp", "1.00", "23:50:00"),
      Record("02-JAN-2027", "Isp", "1.00")},
     3},
    {"FirstOfTheMonthIsTheMonth",
     1,
     QDate(2026, 12, 21),
     QDate(2026, 12, 1),
     QDate(2026, 12, 31),
     {Record("30-NOV-2026", "Isp", "1.00", "23:59:00"), Record("01-DEC-2026", "Isp", "1.00"),
      Record("31-DEC-2026", "Isp", "1.00", "23:59:00")},
     2},
    {"LastDayBeforeTheMonthsLastDay",
     0,
     QDate(2026, 12, 21),
     QDate(2026, 11, 30),
     QDate(2026, 12, 30),
     {Record("29-NOV-2026", "Isp", "1.00", "23:59:00"), Record("30-NOV-2026", "Isp", "1.00"),
      Record("30-DEC-2026", "Isp", "1.00", "23:59:00"), Record("31-DEC-2026", "Isp", "1.00")},
     2},
    {"LastDayOnTheMonthsLastDay",
     0,
     QDate(2026, 12, 31),
     QDate(2026, 12, 31),
     QDate(2027, 1, 30),
     {Record("30-DEC-2026", "Isp", "1.00", "23:59:00"), Record("31-DEC-2026", "Isp", "1.00"),
      Record("30-JAN-2027", "Isp", "1.00")},
     2},
    {"LastDayInFebruary",
     0,
     QDate(2027, 2, 28),
     QDate(2027, 2, 28),
     QDate(2027, 3, 30),
     {Record("27-FEB-2027", "Isp", "1.00", "23:59:00"), Record("28-FEB-2027", "Isp", "1.00")},
     1},
    // The 29th of a leap February starts the next cycle.
    {"LastDayInALeapFebruary",
     0,
     QDate(2028, 2, 15),
     QDate(2028, 1, 31),
     QDate(2028, 2, 28),
     {Record("30-JAN-2028", "Isp", "1.00"), Record("31-JAN-2028", "Isp", "1.00"),
      Record("28-FEB-2028", "Isp", "1.00", "23:59:00"), Record("29-FEB-2028", "Isp", "1.00")},
     2},
    {"TheTwentyEighthOverFebruary",
     28,
     QDate(2027, 3, 1),
     QDate(2027, 2, 28),
     QDate(2027, 3, 27),
     {Record("27-FEB-2027", "Isp", "1.00"), Record("28-FEB-2027", "Isp", "1.00"),
      Record("27-MAR-2027", "Isp", "1.00"), Record("28-MAR-2027", "Isp", "1.00")},
     2},
};

// The fixture is already a Test, so the parameter comes in through WithParamInterface; deriving
// from TestWithParam would bring in a second Test base.
class ReportCycleEdges : public ReportCycle, public ::testing::WithParamInterface<EdgeCase> {};

// The login date alone decides. A session begun at 23:59:59 on the 14th lasts half an hour into
// the new cycle and still belongs to the old one, undivided.
TEST_P(ReportCycleEdges, ASessionCountsInTheCycleOfTheDayItBegan) {
    const EdgeCase &c = GetParam();
    dir.Write(QStringLiteral("Isp.MVT"), TariffFile(c.cycleDay));
    QByteArray log = kHeader;
    for (const QByteArray &r : c.records)
        log += r;
    dir.Write(QStringLiteral("morvane.mvl"), log);
    const QJsonObject isp = Named(Json(c.today), "Isp");
    EXPECT_EQ(isp[QStringLiteral("from")].toString(), c.from.toString(Qt::ISODate));
    EXPECT_EQ(isp[QStringLiteral("to")].toString(), c.to.toString(Qt::ISODate));
    EXPECT_TRUE(isp[QStringLiteral("cycle")].toBool());
    EXPECT_EQ(isp[QStringLiteral("sessions")].toInt(), c.sessions);
    // Every record in the table costs 1.00, so the fees must equal the number of sessions.
    EXPECT_DOUBLE_EQ(isp[QStringLiteral("fees")].toDouble(), c.sessions * 1.0);
}

INSTANTIATE_TEST_SUITE_P(Edges, ReportCycleEdges, ::testing::ValuesIn(kEdges),
                         [](const auto &info) { return std::string(info.param.name); });

// Three kinds of tariff share one report: Isp with sessions in its cycle, Quiet with a cycle but
// no sessions, and Other without a budget.
TEST_F(ReportCycle, TariffsWithoutABudgetCountTheMonthAndEveryFormSaysWhichPeriod) {
    dir.Write(QStringLiteral("Isp.MVT"), TariffFile(15));
    dir.Write(QStringLiteral("Quiet.MVT"), TariffFile(10));
    dir.Write(QStringLiteral("Other.MVT"), "[Tarife]\r\n0=Day;0;24;9;60;60;2\r\n");
    // Two records must drop out for different reasons: Other's of 30 November lies before the
    // month, and Isp's of 14 December lies before its cycle although it is in the month.
    dir.Write(QStringLiteral("morvane.mvl"),
              kHeader + Record("30-NOV-2026", "Other", "5.00") +
                  Record("14-DEC-2026", "Isp", "4.00") +
                  Record("10-DEC-2026", "Other", "2.00", "10:00:00", "Work") +
                  Record("16-DEC-2026", "Isp", "1.50") + Record("20-DEC-2026", "Isp", "0.25"));
    const QDate today(2026, 12, 21);
    const QJsonObject o = Json(today);
    EXPECT_TRUE(o[QStringLiteral("cycles")].toBool());
    // The overall period spans those of the tariffs: it starts with Other's month on 1 December
    // and ends with Isp's cycle on 14 January.
    EXPECT_EQ(o[QStringLiteral("from")].toString(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(o[QStringLiteral("to")].toString(), QStringLiteral("2027-01-14"));
    const QJsonObject total = o[QStringLiteral("total")].toObject();
    // One session of Other and two of Isp remain: 2.00 + 1.50 + 0.25 = 3.75. The total thus adds
    // up sessions from differing periods.
    EXPECT_EQ(total[QStringLiteral("sessions")].toInt(), 3);
    EXPECT_DOUBLE_EQ(total[QStringLiteral("fees")].toDouble(), 3.75);
    const QJsonObject other = Named(o, "Other");
    EXPECT_FALSE(other[QStringLiteral("cycle")].toBool());
    EXPECT_EQ(other[QStringLiteral("from")].toString(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(other[QStringLiteral("to")].toString(), QStringLiteral("2026-12-31"));
    EXPECT_EQ(other[QStringLiteral("sessions")].toInt(), 1);
    // A budgeted tariff without a session in its cycle is listed with nothing.
    const QJsonObject quiet = Named(o, "Quiet");
    EXPECT_TRUE(quiet[QStringLiteral("cycle")].toBool());
    EXPECT_EQ(quiet[QStringLiteral("from")].toString(), QStringLiteral("2026-12-10"));
    EXPECT_EQ(quiet[QStringLiteral("sessions")].toInt(), 0);
    const QJsonArray connections = o[QStringLiteral("connections")].toArray();
    // The connections are counted from the same three sessions, so the dropped ones of Home are
    // missing here too.
    ASSERT_EQ(connections.size(), 2);
    EXPECT_EQ(connections[0].toObject()[QStringLiteral("sessions")].toInt(), 2); // Home

    const TCommandOutcome csv = Run(today, {QStringLiteral("--csv")});
    // Two sessions of 1800 seconds and 3 units give 3600 and 6. The last field is 1 for a tariff's
    // own cycle and 0 for the month, as in Other's line.
    EXPECT_TRUE(csv.out.contains("tariff,Isp,2,3600,6,1.75,0,0,0,2026-12-15,2027-01-14,1\r\n"))
        << csv.out.constData();
    EXPECT_TRUE(csv.out.contains("tariff,Other,1,1800,3,2.00,0,0,0,2026-12-01,2026-12-31,0\r\n"))
        << csv.out.constData();
    const TCommandOutcome table = Run(today, {});
    // The table prints dates in the fixed US format, without leading zeros, and puts the word
    // cycle before a tariff's own period.
    EXPECT_TRUE(table.out.contains("cycle 12/15/2026 to 1/14/2027")) << table.out.constData();
    EXPECT_TRUE(table.out.contains("12/1/2026 to 12/31/2026")) << table.out.constData();
}

// The running meter's ledger and the report read the same logs for the same cycle.
struct LedgerCase {
    const char *name;
    QList<QByteArray> logs; // morvane.mvl, Work.mvl, ...
};

// Each case holds something that two separate readers could treat differently: fees with a decimal
// comma, a last line without its log-out, names in mixed case, a comma inside a quoted name, and a
// last record whose line end is cut off by chopped(2). In the third case Last's cycle starts on 30
// November, so LAST with 2.50 and last with 0.07 count together as 257 cents, while the 1.00 of
// the 29th does not.
const LedgerCase kLedgerCases[] = {
    {"AroundTheCyclesEdges",
     {kHeader + Record("14-DEC-2026", "Isp", "9.00", "23:59:59") +
      Record("15-DEC-2026", "Isp", "4,40") + Record("20-DEC-2026", "Other", "7.00") +
      Record("14-JAN-2027", "Isp", "0.12")}},
    {"TwoLogsAndARunningHead",
     {kHeader + Record("16-DEC-2026", "Isp", "1.23") + "2,21-DEC-2026,09:00:00",
      kHeader + Record("17-DEC-2026", "Isp", "12.34") + Record("18-DEC-2026", "Last", "0.99")}},
    {"LastDayCycleAndNamesInAnyCase",
     {kHeader + Record("29-NOV-2026", "Last", "1.00") + Record("30-NOV-2026", "LAST", "2.50") +
      Record("21-DEC-2026", "last", "0.07") + Record("21-DEC-2026", "Isp", "3.00")}},
    {"CommasInNamesAndNoLineEndAtTheEnd",
     {kHeader + Record("16-DEC-2026", "Isp", "1.00", "10:00:00", "Home, upstairs") +
      Record("19-DEC-2026", "Isp", "2.05").chopped(2)}},
};

class ReportAndLedger : public ReportCycle, public ::testing::WithParamInterface<LedgerCase> {};

TEST_P(ReportAndLedger, GiveTheSameFiguresForTheSameCycle) {
    dir.Write(QStringLiteral("Isp.MVT"), TariffFile(15));
    dir.Write(QStringLiteral("Last.MVT"), TariffFile(0));
    dir.Write(QStringLiteral("Other.MVT"), "[Tarife]\r\n0=Day;0;24;9;60;60;2\r\n");
    // The logs of a case are matched to these names by position, so a case with a third log needs
    // a third name here.
    const QStringList names{QStringLiteral("morvane.mvl"), QStringLiteral("Work.mvl")};
    for (qsizetype i = 0; i < GetParam().logs.size(); ++i)
        dir.Write(names[i], GetParam().logs[i]);
    const QDate today(2026, 12, 21);

    const TTariffCatalogue tariffs(folder);
    QList<TCycleSpending> spendings;
    // Other is left out because it has no budget: there would be no cycle to build and nothing to
    // dereference.
    for (const QString &name : {QStringLiteral("Isp"), QStringLiteral("Last")})
        spendings.append(NewCycleSpending(name, *tariffs.ReadTariff(name)->budget, today));
    // Adds the logged fees to the spendings in place, so their cycles must have been set before.
    AddLogFiles(LogExtentsIn(dir.Path()), spendings);

    // Uses the same day as the spendings above; with another one the two sides could cover
    // different cycles.
    const QJsonObject report = Json(today);
    for (const TCycleSpending &s : spendings) {
        // The report lists a tariff as each log spells it; the ledger adds them up.
        qint64 cents = 0;
        for (const QJsonValue &v : report[QStringLiteral("tariffs")].toArray()) {
            const QJsonObject t = v.toObject();
            // Ignoring case lets the several spellings of one tariff flow into one sum, as they do
            // in the ledger.
            if (t[QStringLiteral("name")].toString().compare(s.tariff, Qt::CaseInsensitive) != 0)
                continue;
            // The ledger keeps the first day of the following cycle, the report the last day of
            // this one. For Isp that is 15 January against 14 January, hence the day taken off.
            EXPECT_EQ(t[QStringLiteral("from")].toString(), s.cycle.first.toString(Qt::ISODate));
            EXPECT_EQ(t[QStringLiteral("to")].toString(),
                      s.cycle.next.addDays(-1).toString(Qt::ISODate));
            // The JSON holds fees as floating-point numbers, and a product such as 2.05 * 100 may
            // miss 205 by a fraction. Rounding each to whole cents allows an exact comparison
            // below.
            cents += qRound64(t[QStringLiteral("fees")].toDouble() * 100);
        }
        // A tariff without sessions, such as Last in the first case, adds nothing to the sum, so
        // the ledger must show 0 for it.
        EXPECT_EQ(cents, s.loggedCents) << qPrintable(s.tariff);
    }
}

INSTANTIATE_TEST_SUITE_P(Logs, ReportAndLedger, ::testing::ValuesIn(kLedgerCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
