#pragma once

#include "mainform/CommandLine.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

// The program's arguments as the command line gave them, argv[0] left out.
QStringList ProgramArguments(int argc, char **argv);

// The line that follows a message about bad arguments, in the windows' language.
QString TryHelp(const QString &programName);

// The language of the windows, for the program folder and the settings file the arguments name.
QString WindowsLanguage(const TProgramFolder &folder, const QString &settingsName);

// Commands that answer and end (a query, bad arguments, --help, --autostart) speak the windows'
// language too. A translation needs an application object, which English (a report for scripts
// above all) goes without; cl is then read again from arguments for its messages.
void SpeakWindowsLanguage(int &argc, char **argv, const QStringList &arguments, TCommandLine &cl,
                          std::optional<QCoreApplication> &app, const TProgramFolder &folder);

// --report and --status: no display, no lock, no meter; they answer, print and end with their
// exit code. app holds the application object when a translation needed one.
int RunQuery(int &argc, char **argv, const TQueryCommand &query, const QString &programName,
             std::optional<QCoreApplication> &app, const TProgramFolder &folder);

} // namespace morvane
