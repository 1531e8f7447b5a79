// Cost of one tick of the cost engine with a tariff of 48 rows (one per hour and class of day),
// the row in force being the last one.
#include "session/CostEngine.h"

#include <benchmark/benchmark.h>

using namespace morvane;

namespace {

class NoDialogs : public IDialogs {
public:
    void Error(const QString &) override {}
    void Information(const QString &) override {}
    bool Confirm(const QString &) override { return false; }
};

class OneTariff : public ITariffSource {
public:
    std::optional<TTariffFile> ReadTariff(const QString &) const override { return file; }
    TTariffFile file;
};

// Saturday 23:30 on the wall; every reading of the steady clock is one tick later.
class TickingClock : public IClock {
public:
    TDateTime Now() const override { return now; }
    qint64 SteadyMs() const override { return steady += 988; }
    TDateTime now = EncodeDateTime(QDate(2026, 12, 26), QTime(23, 30));
    mutable qint64 steady = 0;
};

// The real clock for the wall, so that the local-time conversion is measured too.
class SystemWallClock : public IClock {
public:
    TDateTime Now() const override { return wall.Now(); }
    qint64 SteadyMs() const override { return wall.SteadyMs(); }
    SystemClock wall;
};

TTariffFile FortyEightRows() {
    TTariffFile file;
    for (int dayClass = 0; dayClass < 2; ++dayClass) {
        for (int hour = 0; hour < 24; ++hour) {
            const QString row = QStringLiteral("Zone %1;%2;%3;12;60;60;%4")
                                    .arg(hour)
                                    .arg(hour)
                                    .arg(hour + 1)
                                    .arg(dayClass);
            file.rows.append({QString::number(dayClass * 24 + hour), row});
        }
    }
    file.oneOffCost = QStringLiteral("5");
    return file;
}

template <typename Clock> void UpdateCostsPerTick(benchmark::State &state) {
    Clock clock;
    NoDialogs dialogs;
    TMainWindowModel model;
    OneTariff tariffs;
    tariffs.file = FortyEightRows();
    TCostEngine engine(clock, dialogs, model, tariffs);
    bool armed = false;
    TFreeMinutes freeMinutes;
    if (engine.LoadSessionTariff({false, QString(), QStringLiteral("ISP")}, armed) !=
            TCostStep::Continue ||
        engine.FindTariffRow(armed) != TCostStep::Continue) {
        state.SkipWithError("session did not start");
        return;
    }
    engine.StartCosting(clock.Now(), freeMinutes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.UpdateCosts(armed));
        benchmark::DoNotOptimize(engine.Fees());
    }
    state.counters["units"] = static_cast<double>(engine.Units());
}

BENCHMARK_TEMPLATE(UpdateCostsPerTick, TickingClock);
BENCHMARK_TEMPLATE(UpdateCostsPerTick, SystemWallClock);

} // namespace

BENCHMARK_MAIN();
