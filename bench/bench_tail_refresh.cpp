// The running session's tail file, refreshed once a minute: one atomic, synced replacement of a
// line of some 60 bytes. Divide by 60 ticks for its share of a minute's work.
#include "log/LogFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace morvane;

namespace {

void BM_TailFileRefresh(benchmark::State &state) {
    // Beside the build, on the disk a program folder would be on, not in a memory file system.
    QTemporaryDir dir(QStringLiteral("bench-tail-XXXXXX"));
    TLogFile log(TFormatSettings::EnUs());
    if (!log.Create(dir.filePath(QStringLiteral("morvane.mvl")))) {
        state.SkipWithError("no log");
        return;
    }
    const TDateTime start = EncodeDateTime(QDate(2026, 12, 21), QTime(14, 0));
    int seconds = 0;
    for (auto _ : state) {
        seconds += 60;
        const Status s = log.WriteEnd(false, QStringLiteral("ISP"), start,
                                      start + seconds / 86400.0, QStringLiteral("Normal"),
                                      seconds / 60, seconds * 0.01, QStringLiteral("Home"));
        if (!s) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_TailFileRefresh)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
