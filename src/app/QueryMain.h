#pragma once

#include "mainform/CommandLine.h"

#include <QString>
#include <QStringList>

namespace morvane {

// The program's arguments as the command line gave them, argv[0] left out.
QStringList ProgramArguments(int argc, char **argv);

// --report and --status: no display, no lock, no meter; they answer, print and end with their
// exit code.
int RunQuery(int argc, char **argv, const TQueryCommand &query, const QString &programName);

} // namespace morvane
