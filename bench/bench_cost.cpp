// Cost of one tick of the cost engine with a tariff of 48 rows (one per hour and class of day),
// the row in force being the last one; and the same with a unit step on every row and the
// Bavarian holiday calendar loaded. With the system clock the row in force is the hour's: on a
// holiday the calendar makes it a weekend row, which stands later in the list, as on a Saturday.
#include "session/CostEngine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

// Every allocation of the process is counted, Qt's included: the tick must make none.
namespace {
std::atomic<long> allocations{0};
}
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *malloc(size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void *calloc(size_t count, size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void *realloc(void *pointer, size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}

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

template <typename Clock> void Ticks(benchmark::State &state, bool stepsAndCalendar) {
    Clock clock;
    NoDialogs dialogs;
    TMainWindowModel model;
    OneTariff tariffs;
    tariffs.file = FortyEightRows();
    QString holidays;
    if (stepsAndCalendar) {
        // Ten minutes of 60 s units, then 30 s units: the step is in force from the 608th tick.
        for (const TTariffLine &row : tariffs.file.rows)
            tariffs.file.steps.append({row.key, QStringLiteral("600;12;60;30")});
        holidays = QStringLiteral("DE-BY");
    }
    TCostEngine engine(clock, dialogs, model, tariffs);
    bool armed = false;
    TFreeMinutes freeMinutes;
    if (engine.LoadSessionTariff({false, QString(), QStringLiteral("ISP")}, armed, holidays) !=
            TCostStep::Continue ||
        engine.FindTariffRow(armed) != TCostStep::Continue) {
        state.SkipWithError("session did not start");
        return;
    }
    engine.StartCosting(clock.Now(), freeMinutes);
    const long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.UpdateCosts(armed));
        benchmark::DoNotOptimize(engine.Fees());
    }
    state.counters["allocs/tick"] = static_cast<double>(allocations.load() - before) /
                                    static_cast<double>(state.iterations());
    state.counters["units"] = static_cast<double>(engine.Units());
}

template <typename Clock> void UpdateCostsPerTick(benchmark::State &state) {
    Ticks<Clock>(state, false);
}
template <typename Clock> void UpdateCostsPerTickStepsAndCalendar(benchmark::State &state) {
    Ticks<Clock>(state, true);
}

// The lookup the engine makes once a day: the class of each day of two years in turn.
void DayClassAtDayChange(benchmark::State &state, const char *region) {
    const auto calendar = ShippedHolidays(QString::fromLatin1(region));
    if (!calendar) {
        state.SkipWithError("no calendar");
        return;
    }
    const TDateTime first = EncodeDateTime(QDate(2026, 1, 1), QTime(12, 0));
    TDateTime day = first;
    const long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DayClassOf(day, *calendar));
        day = day + 1 > first + 730 ? first : day + 1;
    }
    state.counters["allocs/lookup"] = static_cast<double>(allocations.load() - before) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(DayClassAtDayChange, DE_BY, "DE-BY");
BENCHMARK_CAPTURE(DayClassAtDayChange, GB, "GB");
BENCHMARK_CAPTURE(DayClassAtDayChange, US, "US");

BENCHMARK_TEMPLATE(UpdateCostsPerTick, TickingClock);
BENCHMARK_TEMPLATE(UpdateCostsPerTick, SystemWallClock);
BENCHMARK_TEMPLATE(UpdateCostsPerTickStepsAndCalendar, TickingClock);
BENCHMARK_TEMPLATE(UpdateCostsPerTickStepsAndCalendar, SystemWallClock);

} // namespace

BENCHMARK_MAIN();
