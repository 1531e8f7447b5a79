// The log viewer on a large log.
//   bench_log_viewer --window FILE  open the viewer on FILE (offscreen): the time until its first
//                                   rows are painted, "&All" with the summary, the memory it
//                                   takes, and deleting every second row (FILE is changed)
#include "log/LogTableModel.h"
#include "log/ui/FrmLog.h"
#include "platform/ProgramFolder.h"
#include "support/FakeClock.h"
#include "support/FakeLogViewerHost.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace morvane;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Resident memory of this process in kilobytes.
long RssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

class PaintWatch : public QObject {
  public:
    explicit PaintWatch(const TLogTableModel &model) : model_(model) {}
    bool painted = false;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && model_.rowCount() > 0) painted = true;
        return QObject::eventFilter(watched, event);
    }

  private:
    const TLogTableModel &model_;
};

int Window(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const qint64 size = QFileInfo(path).size();
    const TProgramFolder folder(QFileInfo(path).absolutePath(), QStringLiteral("bench"));
    const TFormatSettings formats = TFormatSettings::EnUs();
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeLogViewerHost host;
    test::RecordingProcessLauncher launcher;
    host.logFile = path;
    host.logAvailable = false; // no settings file to read or write
    app.processEvents();
    const long idleKb = RssKb();

    const auto begin = Clock::now();
    auto window = std::make_unique<TFrmLog>(host, folder, formats, clock, dialogs, launcher);
    PaintWatch watch(*window->Model());
    window->Lv->viewport()->installEventFilter(&watch);
    window->show();
    while (!watch.painted)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    const auto painted = Clock::now();
    app.processEvents();
    const long openKb = RssKb();

    const auto allBegin = Clock::now();
    window->Viewer().BtnAllesMarkClick();
    app.processEvents();
    const auto allEnd = Clock::now();
    const QString entries = window->EdtEintraege->text();

    TRowRanges everySecond;
    const int rows = window->Viewer().viewedLog().Count();
    for (int i = 0; i < rows; i += 2)
        everySecond.push_back({i, i});
    window->Viewer().SetSelection(everySecond);
    dialogs.confirmAnswers = {true};
    const auto deleteBegin = Clock::now();
    window->Viewer().BtnLoeschClick();
    const auto deleteEnd = Clock::now();
    const int left = window->Viewer().viewedLog().Count();

    std::printf("rows %d, file %lld bytes, %s entries marked by All, %d rows after deleting\n",
                rows, static_cast<long long>(size), qPrintable(entries), left);
    std::printf("open %.1f\n", Ms(begin, painted));
    std::printf("all %.1f\n", Ms(allBegin, allEnd));
    std::printf("delete %.1f\n", Ms(deleteBegin, deleteEnd));
    std::printf("memory %.3f\n",
                static_cast<double>(openKb - idleKb) * 1024.0 / static_cast<double>(size));
    return left == rows / 2 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--window") == 0) return Window(argc, argv);
    std::fprintf(stderr, "usage: %s --window FILE\n", argv[0]);
    return 2;
}
