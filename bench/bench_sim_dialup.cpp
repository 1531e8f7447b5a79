// Cost of one poll of the simulated dial-up service as the session monitor makes it every tick:
// the list of connections, then the status of each, each read from the state file under its lock.
#include "dialup/SimDialupService.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

using namespace morvane;

namespace {

void BM_SimDialupPoll(benchmark::State &state) {
    QTemporaryDir dir;
    TSimDialupStore store(dir.path());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    (void)store.Update([&](TSimState &s) -> Status {
        s.entries.append({QStringLiteral("Home"), 2000, 0});
        s.entries.append({QStringLiteral("Office"), 5000, 691});
        for (int i = 0; i < state.range(0); ++i)
            s.AddConnection(QStringLiteral("Home"), now, 0);
        return {};
    });
    TSimDialupService service(dir.path());
    for (auto _ : state) {
        int connected = 0;
        for (const TRasConnection &c : service.RasEnumConnections())
            connected += service.RasGetConnectStatus(c.handle).connected ? 1 : 0;
        benchmark::DoNotOptimize(connected);
    }
}
BENCHMARK(BM_SimDialupPoll)->Arg(0)->Arg(1)->Arg(4);

} // namespace

BENCHMARK_MAIN();
