#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

// --report and --status: commands that answer and end, without a display, beside a running copy.
struct TQueryCommand {
    enum class Kind { Report, Status };
    enum class Output { Table, Json, Csv };
    Kind kind = Kind::Report;
    Output output = Output::Table;
    std::optional<QString> month; // --month YYYY-MM
    std::optional<QString> from;  // --from YYYY-MM-DD
    std::optional<QString> to;    // --to YYYY-MM-DD
    bool cycle = false;           // --cycle
    std::optional<QString> log;   // --log NAME (or /L:NAME)
    // Arguments these commands do not take, or values missing: each a message; exit code 1.
    QStringList errors;
};

// The program's arguments. The three short switches are matched by their first three characters
// without regard to case; their values are file names, joined to the program folder later.
struct TCommandLine {
    std::optional<QString> logName;         // "/L:" or --log=NAME
    std::optional<QString> dialAtStartName; // "/V:" or --dial=NAME
    std::optional<QString> settingsName;    // "/I:" or --settings=NAME
    // --autostart=on|off: start with the desktop session or not, then exit.
    std::optional<bool> autostart;
    bool help = false;
    bool version = false;
    // Other --name=value options, kept for the parts that read them (--dialup=...).
    QMap<QString, QString> options;
    // Options that need a value but were given none.
    QStringList errors;
    // Set when the arguments hold --report or --status (and no --help); nothing else above is
    // then read.
    std::optional<TQueryCommand> query;
};

TCommandLine ParseCommandLine(const QStringList &arguments);
QString UsageText(const QString &programName);

} // namespace morvane
