#include "app/QueryMain.h"

#include "mainform/ReportCommand.h"
#include "mainform/linux/StatusCommand.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <optional>

namespace morvane {

QStringList ProgramArguments(int argc, char **argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// A report for scripts sets up nothing it does not need (no application object, no regional
// formats), so it starts about as fast as Qt Core loads.
int RunQuery(int argc, char **argv, const TQueryCommand &query, const QString &programName) {
    const bool forPeople = query.output == TQueryCommand::Output::Table;
    std::optional<QCoreApplication> app;
    if (query.kind == TQueryCommand::Kind::Status) app.emplace(argc, argv);
    const TFormatSettings formats =
        forPeople ? TFormatSettings::FromLocale(QLocale::system()) : TFormatSettings();
    SystemClock clock;
    const TCommandOutcome outcome =
        query.kind == TQueryCommand::Kind::Status
            ? RunStatus(query, formats)
            : RunReport(query,
                        TProgramFolder::ForExecutable(
                            QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))),
                        clock, formats);
    std::fwrite(outcome.out.constData(), 1, static_cast<size_t>(outcome.out.size()), stdout);
    if (!outcome.err.isEmpty())
        std::fprintf(stderr, "%s: %s", qPrintable(programName), outcome.err.constData());
    if (outcome.code == kReportBadArguments)
        std::fprintf(stderr, "Try '%s --help'.\n", qPrintable(programName));
    return std::fflush(stdout) == 0 ? outcome.code : kReportUnreadableLog;
}

} // namespace morvane
