// The log viewer's side of a large log.
//   bench_log_viewer --total FILE   map, index and total FILE once; print the totals and the time
#include "log/ViewedLog.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace morvane;

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--total") == 0) {
        const auto begin = std::chrono::steady_clock::now();
        TViewedLog log;
        if (!log.Load(QString::fromLocal8Bit(argv[2])).ok()) return 1;
        const TRowTotals t = log.Totals(0, log.Count() - 1);
        const auto end = std::chrono::steady_clock::now();
        std::printf("%lld %lld %lld.%02lld\n", static_cast<long long>(t.seconds),
                    static_cast<long long>(t.units), static_cast<long long>(t.feeCents / 100),
                    static_cast<long long>(t.feeCents % 100));
        std::printf("ms %.1f\n", std::chrono::duration<double, std::milli>(end - begin).count());
        return t.entries > 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: %s --total FILE\n", argv[0]);
    return 2;
}
