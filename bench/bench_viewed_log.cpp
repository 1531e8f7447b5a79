// Loading, splitting and totalling a large log the way the log viewer does; a program of the
// core alone, so that its start costs no more than that of the tools it is compared with.
//   bench_viewed_log --total FILE     map, index and total FILE once; the totals and the time
//   bench_viewed_log --rewrite FILE   delete every second row of FILE; the time
#include "log/RowDeletion.h"
#include "log/ViewedLog.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace morvane;

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s --total FILE | --rewrite FILE\n", argv[0]);
        return 2;
    }
    const auto begin = std::chrono::steady_clock::now();
    TViewedLog log;
    if (!log.Load(QString::fromLocal8Bit(argv[2])).ok()) return 1;
    if (std::strcmp(argv[1], "--rewrite") == 0) {
        TRowRanges everySecond;
        for (int i = 0; i < log.Count(); i += 2)
            everySecond.push_back({i, i});
        const auto start = std::chrono::steady_clock::now();
        const TDeleteOutcome outcome = DeleteMarkedRows(log, everySecond);
        const auto end = std::chrono::steady_clock::now();
        std::printf("ms %.1f\n", std::chrono::duration<double, std::milli>(end - start).count());
        return outcome == TDeleteOutcome::Deleted ? 0 : 1;
    }
    const TRowTotals t = log.Totals(0, log.Count() - 1);
    const auto end = std::chrono::steady_clock::now();
    std::printf("%lld %lld %lld.%02lld\n", static_cast<long long>(t.seconds),
                static_cast<long long>(t.units), static_cast<long long>(t.feeCents / 100),
                static_cast<long long>(t.feeCents % 100));
    std::printf("ms %.1f\n", std::chrono::duration<double, std::milli>(end - begin).count());
    return t.entries > 0 ? 0 : 1;
}
