// The budget's totals and the spending window on a log of 1,000,000 records (made in a temporary
// folder), offscreen, each printed beside its goal:
//   read     ms of reading the logs' totals and volumes (once after the window shows, not in
//            start-up), at once
//   thread   the same read as the program does it, on a thread while the main loop runs
//   window   ms from asking for the spending window until its chart is painted (goal 300)
//   tick     ns of a session's tick of the budget (additions only; the tooltip's line is made
//            when the cents change)
// Options: --records N (1,000,000), --no-volumes (the log without its volume file).
#include "platform/ProgramFolder.h"
#include "session/BackgroundTasks.h"
#include "session/BudgetWatch.h"
#include "session/ui/FrmSpending.h"
#include "support/FakeClock.h"
#include "tariffs/Global.h"

#include <QApplication>
#include <QChartView>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace morvane;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

class PaintSeen : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The log and its volume file: every session has a volume, each of a day at its own time.
void WriteLog(const QString &path, const QString &volumePath, int records) {
    QFile f(path), v(volumePath);
    if (!f.open(QIODevice::WriteOnly) || !v.open(QIODevice::WriteOnly)) return;
    f.write("DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n");
    v.write("Date,LogIn,LogOut,Received,Sent\r\n");
    QByteArray chunk, volumes;
    const char *days[] = {"15-DEC-2026", "20-DEC-2026", "25-DEC-2026", "10-NOV-2026"};
    for (int i = 0; i < records; ++i) {
        const int second = (i / 4) % 86000;
        char times[32];
        std::snprintf(times, sizeof times, ",%02d:%02d:%02d,%02d:%02d:%02d", second / 3600,
                      second / 60 % 60, second % 60, (second + 300) / 3600,
                      (second + 300) / 60 % 60, (second + 300) % 60);
        chunk += "2,";
        chunk += days[i % 4];
        chunk += times;
        chunk += i % 3 ? ",300,\"Isp\",\"Day\",5,\"0.05\",\"Home\"\r\n"
                       : ",300,\"Other\",\"Day\",5,\"0.05\",\"Home\"\r\n";
        volumes += days[i % 4];
        volumes += times;
        volumes += ",1048576,65536\r\n";
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            v.write(volumes);
            chunk.clear();
            volumes.clear();
        }
    }
    f.write(chunk);
    v.write(volumes);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int records = 1'000'000;
    bool volumes = true;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--records" && i + 1 < argc) records = atoi(argv[++i]);
        if (QByteArray(argv[i]) == "--no-volumes") volumes = false;
    }
    QTemporaryDir dir;
    QFile tariff(dir.filePath(QStringLiteral("Isp.MVT")));
    if (!tariff.open(QIODevice::WriteOnly)) return 1;
    tariff.write("[Tarife]\r\n0=Day;0;24;9;60;60;2\r\n[Budget]\r\nZyklustag=15\r\nGeldlimit=30\r\n"
                 "Datenlimit=5000\r\n");
    tariff.close();
    WriteLog(dir.filePath(QStringLiteral("morvane.mvl")),
             dir.filePath(QStringLiteral("morvane.mvv")), records);
    // Without the volume file, as a log that never had counters.
    if (!volumes) QFile::remove(dir.filePath(QStringLiteral("morvane.mvv")));

    test::FakeClock clock(QDateTime(QDate(2026, 12, 26), QTime(12, 0)));
    const TFormatSettings formats = TFormatSettings::EnUs();
    const TTariffCatalogue catalogue{TProgramFolder(dir.path(), QStringLiteral("morvane"))};
    TBudgetWatch watch(catalogue, clock, formats, dir.filePath(QStringLiteral("Budget.ini")));

    const auto r0 = Clock::now();
    watch.ReadLogs();
    const auto r1 = Clock::now();
    std::printf("records  %d, %s\n", records, volumes ? "each with its volume" : "no volume file");
    std::printf("read     %8.1f ms  (after the window shows; start-up unchanged)\n", Ms(r0, r1));

    // As the program reads them: on a thread, the main loop free meanwhile.
    {
        TThreadTasks tasks;
        TBudgetWatch threaded(catalogue, clock, formats, dir.filePath(QStringLiteral("Budget.ini")),
                              &tasks);
        int turns = 0;
        const auto a0 = Clock::now();
        threaded.ReadLogs();
        while (threaded.Reading()) {
            app.processEvents(QEventLoop::AllEvents, 5);
            ++turns;
        }
        const auto a1 = Clock::now();
        std::printf("thread   %8.1f ms  (the main loop ran %d times meanwhile; the totals %s)\n",
                    Ms(a0, a1), turns,
                    threaded.Spendings().value(0).loggedBytes ==
                                watch.Spendings().value(0).loggedBytes &&
                            threaded.Spendings().value(0).loggedCents ==
                                watch.Spendings().value(0).loggedCents
                        ? "match"
                        : "DIFFER");
    }

    // The window on the figures read: until its chart has painted.
    const auto w0 = Clock::now();
    TFrmSpending window(SpendingViews(watch, FromTDateTime(clock.Now()), formats));
    PaintSeen seen;
    window.ChartView()->viewport()->installEventFilter(&seen);
    window.show();
    while (!seen.painted)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    const auto w1 = Clock::now();
    std::printf("window   %8.1f ms  goal <= 300 ms\n", Ms(w0, w1));

    // A session's ticks: fees rising by a cent every 60 ticks.
    watch.SessionStarted(QStringLiteral("Isp"));
    constexpr int kTicks = 1'000'000;
    QString tip;
    const auto t0 = Clock::now();
    for (int i = 0; i < kTicks; ++i) {
        tip.clear();
        watch.Tick(double(i / 60) / 100, std::nullopt, tip);
    }
    const auto t1 = Clock::now();
    std::printf("tick     %8.1f ns  (additions; no file read)\n", Ms(t0, t1) * 1e6 / kTicks);
    return 0;
}
