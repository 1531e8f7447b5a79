// `morvane --report` and `--status` on the command line: the options, the period, exit codes.
#include "mainform/CommandLine.h"
#include "mainform/ReportCommand.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace morvane;
using namespace morvane::test;

namespace {

QStringList Args(std::initializer_list<const char *> list) {
    QStringList out;
    for (const char *a : list)
        out << QString::fromLatin1(a);
    return out;
}

// A function that returns a value cannot use ASSERT, so a missing query is recorded as a failure
// and a default command is handed back to let the test finish.
TQueryCommand Query(std::initializer_list<const char *> list) {
    const TCommandLine cl = ParseCommandLine(Args(list));
    EXPECT_TRUE(cl.query.has_value());
    return cl.query.value_or(TQueryCommand{});
}

// A value may be the next argument or follow an equals sign, and both forms may be mixed in one
// command.
TEST(QueryCommandLine, ValuesFollowTheOptionOrAnEqualsSign) {
    const TQueryCommand q =
        Query({"--report", "--from", "2026-01-01", "--to=2026-02-01", "--log", "work", "--json"});
    EXPECT_EQ(q.kind, TQueryCommand::Kind::Report);
    EXPECT_EQ(q.output, TQueryCommand::Output::Json);
    EXPECT_EQ(q.from, QStringLiteral("2026-01-01"));
    EXPECT_EQ(q.to, QStringLiteral("2026-02-01"));
    EXPECT_EQ(q.log, QStringLiteral("work"));
    EXPECT_TRUE(q.errors.isEmpty()) << qPrintable(q.errors.join(QLatin1Char('\n')));
    // The older slash form names the log as well, and it may stand before the command.
    EXPECT_EQ(Query({"/l:other", "--report"}).log, QStringLiteral("other"));
    EXPECT_EQ(Query({"--status", "--json"}).kind, TQueryCommand::Kind::Status);
}

// One refused command line. The last field is a fragment that has to occur somewhere in the
// messages, so their full wording may change without breaking the case.
struct BadQuery {
    const char *name;
    QStringList args;
    const char *says;
};

// An argument that is itself an option is not taken as a value: in "--log --json" the log name
// counts as missing instead of becoming "--json". The last two rows show that options valid for a
// report are refused for the status.
const BadQuery kBadQueries[] = {
    {"UnknownOption", Args({"--report", "--weekly"}), "unknown argument: --weekly"},
    {"MissingValue", Args({"--report", "--month"}), "--month needs a value"},
    {"ValueTakesNoOption", Args({"--report", "--log", "--json"}), "--log needs a value"},
    {"BothOutputs", Args({"--report", "--json", "--csv"}), "--json and --csv"},
    {"BothCommands", Args({"--report", "--status"}), "--report and --status"},
    {"FlagWithValue", Args({"--report", "--json=yes"}), "--json takes no value"},
    {"StatusAsCsv", Args({"--status", "--csv"}), "--status takes --json"},
    {"StatusWithPeriod", Args({"--status", "--month", "2026-01"}), "--status takes no period"},
};

class BadQueries : public ::testing::TestWithParam<BadQuery> {};

TEST_P(BadQueries, AreRefusedWithAMessage) {
    const TQueryCommand q = ParseCommandLine(GetParam().args).query.value_or(TQueryCommand{});
    ASSERT_FALSE(q.errors.isEmpty());
    EXPECT_TRUE(q.errors.join(QLatin1Char('\n')).contains(QLatin1String(GetParam().says)))
        << qPrintable(q.errors.join(QLatin1Char('\n')));
}

// GoogleTest makes the test's name from this text, so the names in the table must be unique and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Options, BadQueries, ::testing::ValuesIn(kBadQueries),
                         [](const auto &info) { return std::string(info.param.name); });

// Help leaves no query at all, so a caller that checks for a query first still reaches the help.
TEST(QueryCommandLine, HelpWinsOverTheCommand) {
    const TCommandLine cl = ParseCommandLine(Args({"--report", "--json", "--help"}));
    EXPECT_FALSE(cl.query.has_value());
    EXPECT_TRUE(cl.help);
}

// Without --report or --status the same words fill the general fields: --log sets the log name,
// and --month is kept as text in the options map without being checked as a period.
TEST(QueryCommandLine, WithoutACommandTheOptionsKeepTheirOldMeaning) {
    const TCommandLine cl = ParseCommandLine(Args({"--log=work", "--month=2026-01", "/V:Home"}));
    EXPECT_FALSE(cl.query.has_value());
    EXPECT_EQ(cl.logName, QStringLiteral("work"));
    EXPECT_EQ(cl.options.value(QStringLiteral("month")), QStringLiteral("2026-01"));
    EXPECT_EQ(cl.dialAtStartName, QStringLiteral("Home"));
}

// The expected days are both inclusive. A case that is to be refused leaves them invalid and gives
// a fragment of the message instead.
struct PeriodCase {
    const char *name;
    QStringList args;
    QDate from, to; // invalid: refused
    const char *says = "";
};

// A fixed day in the middle of a month keeps "until today" (the 14th) apart from "the whole month"
// (the 28th).
const QDate kToday(2026, 2, 14);

// A month always runs to its last day, even when today is earlier: on 14 February the default ends
// on the 28th. With --from alone the range ends today instead. Months and days need their leading
// zero, so 2026-2 is refused just like the impossible 2026-13, and equal --from and --to make a
// period of one day.
const PeriodCase kPeriods[] = {
    {"ThisMonthByDefault", Args({"--report"}), QDate(2026, 2, 1), QDate(2026, 2, 28)},
    {"LeapFebruary", Args({"--report", "--month", "2028-02"}), QDate(2028, 2, 1),
     QDate(2028, 2, 29)},
    {"December", Args({"--report", "--month=2026-12"}), QDate(2026, 12, 1), QDate(2026, 12, 31)},
    {"FromTo", Args({"--report", "--from", "2025-12-31", "--to", "2026-01-01"}),
     QDate(2025, 12, 31), QDate(2026, 1, 1)},
    {"OneDay", Args({"--report", "--from", "2026-01-05", "--to", "2026-01-05"}), QDate(2026, 1, 5),
     QDate(2026, 1, 5)},
    {"FromUntilToday", Args({"--report", "--from", "2026-01-05"}), QDate(2026, 1, 5), kToday},
    {"MonthOutOfRange", Args({"--report", "--month", "2026-13"}), {}, {}, "YYYY-MM"},
    {"MonthWithoutPadding", Args({"--report", "--month", "2026-2"}), {}, {}, "YYYY-MM"},
    {"NoSuchDay", Args({"--report", "--from", "2026-02-30"}), {}, {}, "YYYY-MM-DD"},
    {"NotADate", Args({"--report", "--from", "yesterday"}), {}, {}, "YYYY-MM-DD"},
    {"ToBeforeFrom",
     Args({"--report", "--from", "2026-02-02", "--to", "2026-02-01"}),
     {},
     {},
     "before"},
    {"ToAlone", Args({"--report", "--to", "2026-02-01"}), {}, {}, "--to needs --from"},
    {"MonthAndRange",
     Args({"--report", "--month", "2026-02", "--from", "2026-02-01"}),
     {},
     {},
     "cannot be given with"},
    // Tariffs without a budget count this month beside the cycles.
    {"CycleBesideThisMonth", Args({"--report", "--cycle"}), QDate(2026, 2, 1), QDate(2026, 2, 28)},
    {"CycleAndMonth",
     Args({"--report", "--cycle", "--month", "2026-02"}),
     {},
     {},
     "--cycle cannot be given with"},
    {"CycleAndRange",
     Args({"--report", "--from", "2026-02-01", "--cycle"}),
     {},
     {},
     "--cycle cannot be given with"},
};

class ReportOptionPeriods : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(ReportOptionPeriods, AreTheDaysAskedFor) {
    const PeriodCase &c = GetParam();
    const TQueryCommand q = ParseCommandLine(c.args).query.value_or(TQueryCommand{});
    // Bad dates also pass this check: parsing keeps the period as text, and it is ReportPeriod
    // that judges the dates and their combination.
    ASSERT_TRUE(q.errors.isEmpty());
    const Result<TReportPeriod> p = ReportPeriod(q, kToday);
    if (!c.from.isValid()) {
        ASSERT_FALSE(p.ok());
        EXPECT_TRUE(p.error().contains(QLatin1String(c.says))) << qPrintable(p.error());
        // A refused period has no value, so the comparisons below must not be reached.
        return;
    }
    ASSERT_TRUE(p.ok()) << qPrintable(p.error());
    EXPECT_EQ(p->from, c.from);
    EXPECT_EQ(p->to, c.to);
}

INSTANTIATE_TEST_SUITE_P(Options, ReportOptionPeriods, ::testing::ValuesIn(kPeriods),
                         [](const auto &info) { return std::string(info.param.name); });

// Runs the command in-process against a temporary folder, from the parsed arguments to the output
// and exit code.
class ReportCommand : public ::testing::Test {
  protected:
    TCommandOutcome Run(std::initializer_list<const char *> args) {
        return RunReport(Query(args), folder, clock, formats);
    }
    // The times are always an hour apart while the duration is free, so a total that follows the
    // seconds given here shows that the Duration column is what counts.
    static QByteArray Record(const char *date, int seconds) {
        return QByteArray("2,") + date + ",10:00:00,11:00:00," + QByteArray::number(seconds) +
               ",\"ISP1\",\"Normal\",3,\"0.36\",\"Home\"\r\n";
    }
    const QByteArray header = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,"
                              "Connection\r\n";
    // The folder below is built from this path, so this member has to stay declared before it.
    TempFolder dir;
    TProgramFolder folder{dir.Path(), QStringLiteral("morvane")};
    // Runs without a period cover December 2026, the month of this day; the records in these tests
    // are dated to fall into it.
    FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))};
    // Fixed formats keep the expected dates and sums independent of the machine's regional
    // settings.
    TFormatSettings formats = TFormatSettings::EnUs();
};

TEST_F(ReportCommand, ReadsEveryLogOrTheOneNamed) {
    dir.Write(QStringLiteral("morvane.mvl"), header + Record("01-DEC-2026", 60));
    dir.Write(QStringLiteral("Work.mvl"), header + Record("02-DEC-2026", 120));
    // Holds a valid record under another extension. If it were read, the total would be 60 + 120 +
    // 999 instead of 180.
    dir.Write(QStringLiteral("notes.txt"), header + Record("02-DEC-2026", 999));
    const TCommandOutcome all = Run({"--report", "--json"});
    ASSERT_EQ(all.code, 0) << all.err.constData();
    const QJsonObject o = QJsonDocument::fromJson(all.out).object();
    EXPECT_EQ(o[QStringLiteral("total")].toObject()[QStringLiteral("seconds")].toInt(), 180);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(o[QStringLiteral("logs")].toVariant().toStringList(),
              (QStringList{QStringLiteral("morvane"), QStringLiteral("Work")}));

    // A folder part is dropped: the name is a log of the program folder.
    const TCommandOutcome one = Run({"--report", "--json", "--log", "../../Work"});
    ASSERT_EQ(one.code, 0) << one.err.constData();
    EXPECT_EQ(QJsonDocument::fromJson(one.out)
                  .object()[QStringLiteral("total")]
                  .toObject()[QStringLiteral("seconds")]
                  .toInt(),
              120);
}

// Code 0 is a report, even an empty one, 1 a command line that makes no sense, and 2 a log that
// cannot be read. Refusals write to the error output, so a script reading the normal output gets
// nothing it could take for figures.
TEST_F(ReportCommand, ExitCodesSayWhatWentWrong) {
    dir.Write(QStringLiteral("morvane.mvl"), header);
    EXPECT_EQ(Run({"--report"}).code, 0);
    const TCommandOutcome bad = Run({"--report", "--month", "12/2026"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains("--month")) << bad.err.constData();
    EXPECT_EQ(Run({"--report", "--cycle", "--to", "2026-12-31"}).code, 1);
    const TCommandOutcome missing = Run({"--report", "--log", "gone"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_TRUE(missing.err.contains("gone.mvl")) << missing.err.constData();
    // A folder of that name exists but cannot be read as a log. Asked for by name it is an error,
    // as the user meant something that is not there.
    ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("folder.mvl")));
    EXPECT_EQ(Run({"--report", "--log", "folder"}).code, 2);
    // A folder that only looks like a log is not one of the logs read by default.
    EXPECT_EQ(Run({"--report"}).code, 0);
}

TEST_F(ReportCommand, EveryFormHasTheSameFigures) {
    // 3720 seconds are 62 minutes, shown as 1:02:00 in the table and left as plain seconds in the
    // CSV.
    dir.Write(QStringLiteral("morvane.mvl"), header + Record("01-DEC-2026", 3720));
    const TCommandOutcome table = Run({"--report"});
    const TCommandOutcome csv = Run({"--report", "--csv"});
    EXPECT_TRUE(table.out.contains("1:02:00")) << table.out.constData();
    EXPECT_TRUE(table.out.contains("0.36")) << table.out.constData();
    // The fields begin with one session, 3720 seconds, 3 units and 0.36 in fees. The dates are the
    // whole of December although the clock stands at the 21st, and the closing 0 marks a period
    // that is not a tariff's cycle.
    EXPECT_TRUE(csv.out.contains("total,,1,3720,3,0.36,0,0,0,2026-12-01,2026-12-31,0\r\n"))
        << csv.out.constData();
}

} // namespace
