#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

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
};

TCommandLine ParseCommandLine(const QStringList &arguments);
QString UsageText(const QString &programName);

} // namespace morvane
