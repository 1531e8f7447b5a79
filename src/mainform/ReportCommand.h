#pragma once

#include "log/Report.h"
#include "mainform/CommandLine.h"

#include <QByteArray>
#include <QDate>

namespace morvane {

class IClock;
struct TFormatSettings;
class TProgramFolder;
class TTariffCatalogue;

// What a command that answers and ends prints, and its exit code.
struct TCommandOutcome {
    int code = 0;
    QByteArray out;
    QByteArray err;
};

enum TReportExit { kReportDone = 0, kReportBadArguments = 1, kReportUnreadableLog = 2 };

// The period asked for: --month, --from and --to, or this month (with --cycle, the period of
// tariffs without a budget); an error for a bad date or a mixture of the forms.
Result<TReportPeriod> ReportPeriod(const TQueryCommand &query, const QDate &today);

// --cycle: each tariff whose budget has a cap counts the cycle that holds today, sorted by name.
QList<TTariffPeriod> BudgetCycles(const TTariffCatalogue &tariffs, const QDate &today);

// --report: reads the logs of the program folder (or the one --log names) and prints their
// totals over the period. It takes no lock and writes nothing, so it runs beside the program.
TCommandOutcome RunReport(const TQueryCommand &query, const TProgramFolder &folder,
                          const IClock &clock, const TFormatSettings &formats);

} // namespace morvane
