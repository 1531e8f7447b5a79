// The log viewer's summary of a period of a log, as its window would show it after the dates
// From and To were set: viewer_totals_helper LOG FROM TO (dates as YYYY-MM-DD). Prints the
// fields "Selected entries", "Duration", "Units" and "Fees", one a line.
#include "base/Dialogs.h"
#include "log/LogViewer.h"
#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

#include <cstdio>

using namespace morvane;

namespace {

// A main window that times nothing and writes to the log viewed.
class Host final : public ILogViewerHost {
  public:
    bool Timing() const override { return false; }
    bool LogAvailable() const override { return true; }
    QString LogFilePath() const override { return logFile; }
    QStringList LogFileNames() const override { return {}; }
    void LogFilesChanged() override {}
    void LogRewritten(const QString &) override {}
    QString Analyzer() const override { return {}; }
    int FreeMinutesUsed() const override { return 0; }
    QString SettingsFilePath() const override { return settingsFile; }
    QString logFile;
    QString settingsFile;
};

class NoNewLog final : public INewLogPrompt {
  public:
    std::optional<QString> Ask() override { return std::nullopt; }
};

class NoDialogs final : public IDialogs {
  public:
    void Error(const QString &) override {}
    void Information(const QString &) override {}
    bool Confirm(const QString &) override { return false; }
};

class NoLauncher final : public IProcessLauncher {
  public:
    Result<std::unique_ptr<ILaunchedProcess>> Launch(const QString &, const QString &,
                                                     TWindowMode) override {
        return Error{QStringLiteral("nothing is started here")};
    }
};

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LOG FROM TO\n", argv[0]);
        return 2;
    }
    const QFileInfo log(QString::fromLocal8Bit(argv[1]));
    const QDate from = QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate);
    const QDate to = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
    Host host;
    host.logFile = log.absoluteFilePath();
    host.settingsFile = log.absolutePath() + QStringLiteral("/viewer.INI");
    const TProgramFolder folder(log.absolutePath(), QStringLiteral("morvane"));
    SystemClock clock;
    NoDialogs dialogs;
    NoNewLog prompt;
    NoLauncher launcher;
    TLogViewer viewer(host, folder, TFormatSettings::EnUs(), clock, dialogs, prompt, launcher);
    viewer.FormCreate();
    viewer.FormShow();
    viewer.LoadList();
    viewer.EdtDatumChange(from, to);
    std::printf("%s\n%s\n%s\n%s\n", qPrintable(viewer.EdtEintraege), qPrintable(viewer.EdtDauer),
                qPrintable(viewer.EdtEinheiten), qPrintable(viewer.EdtDM));
    return 0;
}
