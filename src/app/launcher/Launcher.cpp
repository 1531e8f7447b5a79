// The morvane executable: it answers --report and --status itself, with Qt Core and D-Bus alone,
// and loads the module of the meter and its windows for everything else. A panel or a script that
// asks every few seconds does not pay for loading the GUI libraries.
#include "app/QueryMain.h"
#include "mainform/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>
#include <optional>

using namespace morvane;

namespace {

// Beside the executable (the build tree, a portable copy), else where an installation puts it.
QString ModulePath() {
    const QDir bin = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).dir();
    const QString beside = bin.filePath(QStringLiteral(MORVANE_GUI_MODULE));
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(
        bin.filePath(QStringLiteral(MORVANE_GUI_FROM_BIN "/" MORVANE_GUI_MODULE)));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Morvane Pro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    const QStringList arguments = ProgramArguments(argc, argv);
    TCommandLine cl = ParseCommandLine(arguments);
    const QString programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    if (cl.query) {
        std::optional<QCoreApplication> app;
        const TProgramFolder folder =
            TProgramFolder::ForExecutable(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        SpeakWindowsLanguage(argc, argv, arguments, cl, app, folder);
        return RunQuery(argc, argv, *cl.query, programName, app, folder);
    }

    const QByteArray path = QFile::encodeName(ModulePath());
    void *module = dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL);
    using Entry = int (*)(int, char **);
    const auto entry =
        module != nullptr ? reinterpret_cast<Entry>(dlsym(module, "MorvaneGuiMain")) : nullptr;
    if (entry == nullptr) {
        std::fprintf(stderr, "%s: cannot load the program's windows from %s: %s\n",
                     qPrintable(programName), path.constData(), dlerror());
        return 1;
    }
    return entry(argc, argv);
}
