// morvane-dialup: control command of the simulated dial-up service.
#include "dialup/SimDialupControl.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDateTime>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // The program folder of the morvane executable beside this one, chosen by the same rule.
    const QString folder = morvane::TProgramFolder::ForExecutable(
                               QCoreApplication::applicationDirPath() + QStringLiteral("/morvane"))
                               .Folder();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return morvane::RunSimDialupControl(args, folder, QDateTime::currentMSecsSinceEpoch(), out,
                                        err);
}
