// The log viewer on a large log.
//   bench_log_viewer --window FILE  open the viewer on FILE (offscreen) and print, one a line:
//     first    ms until the first rows are painted
//     open     ms until the settled view: the end of the last paint of the opening, the list
//              scrolled to its last row (nothing painted for a while after it)
//     all      ms of "&All" with the summary
//     delete   ms of the delete command on every second row: the deletion, then the list read
//              again (FILE is changed)
//     memory   the open viewer's memory above the idle program, as a multiple of the file
//     closed   the program's memory after the viewer closed, as a multiple of before it opened
// The idle program has opened and closed the viewer once on a small log, as the running program
// has shown its windows, so fonts and styles count on both sides.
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
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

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

// Notes every paint of a widget of the window.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(const QWidget &window) : window_(window) {}
    bool painted = false;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == &window_)
            painted = true;
        return QObject::eventFilter(watched, event);
    }

  private:
    const QWidget &window_;
};

struct Opened {
    double first = 0;
    double settled = 0;
};

// Runs the event loop until the window has painted nothing for quietMs after showing its last
// row; the times count from begin to the end of the event handling that painted.
Opened RunUntilSettled(QApplication &app, TFrmLog &window, Clock::time_point begin) {
    constexpr double kQuietMs = 400;
    PaintWatch watch(window);
    app.installEventFilter(&watch);
    QTimer wake; // the loop looks at the clock at least this often
    wake.start(5);
    std::optional<Clock::time_point> first;
    Clock::time_point lastPaint = begin;
    bool settledShown = false;
    for (;;) {
        watch.painted = false;
        app.processEvents(QEventLoop::WaitForMoreEvents);
        const Clock::time_point now = Clock::now();
        const bool loaded = window.Model()->rowCount() > 0;
        const QScrollBar *bar = window.Lv->verticalScrollBar();
        const bool atEnd = loaded && bar->value() == bar->maximum();
        if (watch.painted) {
            lastPaint = now;
            if (loaded && !first) first = now;
            settledShown = atEnd;
        }
        if (settledShown && Ms(lastPaint, now) > kQuietMs) break;
    }
    app.removeEventFilter(&watch);
    return {Ms(begin, first.value_or(lastPaint)), Ms(begin, lastPaint)};
}

struct Setup {
    TFormatSettings formats = TFormatSettings::EnUs();
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeLogViewerHost host;
    test::RecordingProcessLauncher launcher;
};

int Window(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const qint64 size = QFileInfo(path).size();
    const TProgramFolder folder(QFileInfo(path).absolutePath(), QStringLiteral("bench"));
    Setup s;
    s.host.logAvailable = false; // no settings file to read or write

    // Warm-up on a log of one record.
    const QString small = path + QStringLiteral(".small");
    {
        QFile f(small);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(
            "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n"
            "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"\r\n");
    }
    s.host.logFile = small;
    {
        TFrmLog warm(s.host, folder, s.formats, s.clock, s.dialogs, s.launcher);
        warm.show();
        RunUntilSettled(app, warm, Clock::now());
    }
    QFile::remove(small);
    app.processEvents();
    const long idleKb = RssKb();

    s.host.logFile = path;
    const auto begin = Clock::now();
    auto window =
        std::make_unique<TFrmLog>(s.host, folder, s.formats, s.clock, s.dialogs, s.launcher);
    window->show();
    const Opened opened = RunUntilSettled(app, *window, begin);
    const long openKb = RssKb();

    const auto allBegin = Clock::now();
    window->Viewer().BtnAllesMarkClick();
    app.processEvents();
    const auto allEnd = Clock::now();
    const QString entries = window->EdtEintraege->text();

    const int rows = window->Viewer().viewedLog().Count();
    {
        TRowRanges everySecond;
        for (int i = 0; i < rows; i += 2)
            everySecond.push_back({i, i});
        window->Viewer().SetSelection(std::move(everySecond));
    }
    s.dialogs.confirmAnswers = {true};
    const auto deleteBegin = Clock::now();
    window->Viewer().BtnLoeschClick();
    const auto deleteEnd = Clock::now();
    const int left = window->Viewer().viewedLog().Count();

    window.reset();
    app.processEvents();
    const long closedKb = RssKb();

    std::printf("rows %d, file %lld bytes, %s entries marked by All, %d rows after deleting\n",
                rows, static_cast<long long>(size), qPrintable(entries), left);
    std::printf("rss idle %ld kB, open %ld kB, closed %ld kB\n", idleKb, openKb, closedKb);
    std::printf("first %.1f\n", opened.first);
    std::printf("open %.1f\n", opened.settled);
    std::printf("all %.1f\n", Ms(allBegin, allEnd));
    std::printf("delete %.1f\n", Ms(deleteBegin, deleteEnd));
    std::printf("memory %.3f\n",
                static_cast<double>(openKb - idleKb) * 1024.0 / static_cast<double>(size));
    std::printf("closed %.3f\n", static_cast<double>(closedKb) / static_cast<double>(idleKb));
    return left == rows / 2 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--window") == 0) return Window(argc, argv);
    std::fprintf(stderr, "usage: %s --window FILE\n", argv[0]);
    return 2;
}
