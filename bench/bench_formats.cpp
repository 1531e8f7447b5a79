// The regional formats: reducing a locale's formats (once at start-up) and the texts that every
// tick of a session writes and reads.
#include "platform/RegionalFormats.h"

#include <benchmark/benchmark.h>

using namespace morvane;

namespace {

void BM_FromLocale(benchmark::State &state) {
    const QLocale locale(QStringLiteral("ja_JP"));
    for (auto _ : state)
        benchmark::DoNotOptimize(TFormatSettings::FromLocale(locale));
}
BENCHMARK(BM_FromLocale)->Unit(benchmark::kMicrosecond);

// Time online, countdown and fees as the display writes them, and the fee threshold it reads.
void BM_TickTexts(benchmark::State &state) {
    const TFormatSettings f = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    const QString threshold = f.FeeThresholdText(5);
    qint64 second = 3600;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.DurationText(second));
        benchmark::DoNotOptimize(f.CountDownText(second % 60));
        benchmark::DoNotOptimize(f.FormatFixed(second * 0.002, 2));
        benchmark::DoNotOptimize(f.ParseFeeThreshold(threshold));
        ++second;
    }
}
BENCHMARK(BM_TickTexts);

} // namespace

BENCHMARK_MAIN();
