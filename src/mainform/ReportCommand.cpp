/*
 * Turns the parsed arguments of a report query into totals over a period and hands back the text
 * and exit code for the caller to print. RunReport leads: it settles the period through
 * ReportPeriod, gathers the log paths, adds the logs to one tally and formats the result. With
 * --cycle the tally also gets the periods from BudgetCycles. The clock is read once, so both
 * period functions work from the same day. A step that fails ends the run with its code and
 * message, and no report text is returned.
 */
#include "mainform/ReportCommand.h"

#include "base/DateTime.h"
#include "log/LogFile.h"
#include "log/ReportText.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "tariffs/BudgetCycle.h"
#include "tariffs/Global.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace morvane {

namespace {

// The pattern settles the shape and the parse settles the calendar: 2024-02-30 has the right shape
// but is no date, so it gives nullopt too.
std::optional<QDate> IsoDate(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!pattern.match(text).hasMatch()) return std::nullopt;
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid()) return std::nullopt;
    return d;
}

} // namespace

// Mixtures are refused first, so each branch below can ignore the other forms. Both ends of the
// period belong to it.
Result<TReportPeriod> ReportPeriod(const TQueryCommand &q, const QDate &today) {
    if (q.cycle && (q.month || q.from || q.to))
        return Error{QCoreApplication::translate(
            "morvane::CommandLine", "--cycle cannot be given with --month, --from or --to")};
    if (q.month && (q.from || q.to))
        return Error{QCoreApplication::translate("morvane::CommandLine",
                                                 "--month cannot be given with --from or --to")};
    if (q.month) {
        static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}$"));
        // A wrong shape becomes a null date and so meets the same error as a month that does not
        // exist: 2024-13 matches the pattern, but 2024-13-01 does not parse.
        const QDate first = pattern.match(*q.month).hasMatch()
                                ? QDate::fromString(*q.month + QStringLiteral("-01"), Qt::ISODate)
                                : QDate();
        if (!first.isValid())
            return Error{QCoreApplication::translate("morvane::CommandLine",
                                                     "--month takes a month as YYYY-MM, not \"%1\"")
                             .arg(*q.month)};
        // Going to the next month's first day and one day back finds the length of the month:
        // 2024-02 gives 2024-02-01, then 2024-03-01, then 2024-02-29.
        return TReportPeriod{first, first.addMonths(1).addDays(-1)};
    }
    if (q.to && !q.from)
        return Error{QCoreApplication::translate("morvane::CommandLine", "--to needs --from")};
    if (q.from) {
        const std::optional<QDate> from = IsoDate(*q.from);
        if (!from)
            return Error{
                QCoreApplication::translate("morvane::CommandLine",
                                            "--from takes a date as YYYY-MM-DD, not \"%1\"")
                    .arg(*q.from)};
        // Without --to the period ends today, so a --from later than today is refused by the order
        // check below.
        QDate to = today;
        if (q.to) {
            const std::optional<QDate> d = IsoDate(*q.to);
            if (!d)
                return Error{
                    QCoreApplication::translate("morvane::CommandLine",
                                                "--to takes a date as YYYY-MM-DD, not \"%1\"")
                        .arg(*q.to)};
            to = *d;
        }
        // Equal dates pass and give a period of one day.
        if (to < *from)
            return Error{QCoreApplication::translate("morvane::CommandLine",
                                                     "--to (%1) is before --from (%2)")
                             .arg(to.toString(Qt::ISODate), from->toString(Qt::ISODate))};
        return TReportPeriod{*from, to};
    }
    // The whole calendar month, including its days after today.
    const QDate first(today.year(), today.month(), 1);
    return TReportPeriod{first, first.addMonths(1).addDays(-1)};
}

// Duplicates are removed by exact spelling, while the sort ignores case: names that differ in case
// both stay.
QList<TTariffPeriod> BudgetCycles(const TTariffCatalogue &tariffs, const QDate &today) {
    QList<TTariffPeriod> cycles;
    QStringList names = tariffs.ListTariffs();
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    // The tariffs the running meter keeps a cycle for: those whose budget has a cap.
    for (const QString &name : std::as_const(names)) {
        const std::optional<TTariffFile> tariff = tariffs.ReadTariff(name);
        if (!tariff || !tariff->budget || !tariff->budget->HasCap()) continue;
        const TBudgetCycle cycle = CycleOf(today, tariff->budget->cycleDay);
        // A cycle names the first day of the next one, a report period its own last day: first
        // 2024-03-15 and next 2024-04-15 become 2024-03-15 to 2024-04-14.
        cycles.append({name, TReportPeriod{cycle.first, cycle.next.addDays(-1)}});
    }
    return cycles;
}

TCommandOutcome RunReport(const TQueryCommand &q, const TProgramFolder &folder, const IClock &clock,
                          const TFormatSettings &formats) {
    TCommandOutcome outcome;
    // Messages go out in the local 8-bit encoding with a closing line break. The lambda fills the
    // shared outcome, whose out is still empty at each call.
    const auto fail = [&outcome](int code, const QString &message) {
        outcome.code = code;
        outcome.err = message.toLocal8Bit() + '\n';
        return outcome;
    };
    // The parser's errors are shown together, one to a line, before the period is looked at.
    if (!q.errors.isEmpty()) return fail(kReportBadArguments, q.errors.join(QLatin1Char('\n')));
    const QDate today = DateOf(clock.Now());
    const Result<TReportPeriod> period = ReportPeriod(q, today);
    if (!period) return fail(kReportBadArguments, period.error());

    QStringList paths;
    if (q.log) {
        if (TProgramFolder::FileNamePart(*q.log).isEmpty())
            return fail(kReportBadArguments,
                        QCoreApplication::translate("morvane::CommandLine",
                                                    "--log needs the name of a log"));
        paths << folder.FileWithExtension(*q.log, QLatin1String(TLogFile::kLogExtension));
    } else {
        // Every log of the folder, as the log viewer lists them.
        const QFileInfoList files =
            QDir(folder.Folder())
                .entryInfoList({QStringLiteral("*.mvl")}, QDir::Files | QDir::Hidden,
                               QDir::Name | QDir::IgnoreCase);
        // A folder without logs leaves the list empty; the report is then made from an untouched
        // tally, with code 0.
        for (const QFileInfo &file : files)
            paths << file.filePath();
    }
    TReportTally tally(*period, q.cycle ? BudgetCycles(TTariffCatalogue(folder), today)
                                        : QList<TTariffPeriod>{});
    // The first log that cannot be added ends the report, so totals that lack a log are not
    // printed as if they were complete.
    for (const QString &path : paths)
        if (const Status s = tally.AddLogFile(path); !s)
            return fail(kReportUnreadableLog, s.error());
    const TReport report = tally.Result();
    // The regional formats go to the table alone; the JSON and CSV writers are not given them.
    switch (q.output) {
    case TQueryCommand::Output::Json:
        outcome.out = ReportJson(report);
        break;
    case TQueryCommand::Output::Csv:
        outcome.out = ReportCsv(report);
        break;
    case TQueryCommand::Output::Table:
        outcome.out = ReportTable(report, formats);
        break;
    }
    return outcome;
}

} // namespace morvane
