// morvane-dialup: control command of the simulated dial-up service.
#include "dialup/SimDialupControl.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDateTime>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // The program folder of the morvane executable beside this one, chosen by the same rule and
    // made the same way on a first start.
    const QString morvaneExe = QCoreApplication::applicationDirPath() + QStringLiteral("/morvane");
    const QString folder = morvane::TProgramFolder::ForExecutable(morvaneExe).Folder();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!args.value(0).startsWith(QLatin1String("--folder"))) {
        const morvane::Status s = morvane::PrepareProgramFolder(
            folder, morvane::TProgramFolder::InstalledExamplesFolder(morvaneExe));
        if (!s) err << "morvane-dialup: " << s.error() << "\n";
    }
    return morvane::RunSimDialupControl(args, folder, QDateTime::currentMSecsSinceEpoch(), out,
                                        err);
}
