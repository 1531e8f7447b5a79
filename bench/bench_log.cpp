// Loading, splitting and totalling a large log (duration, units, fees).
//   bench_log                      Google Benchmark run on a generated log
//   bench_log --generate FILE [N]  write a log of N records (default 1,000,000)
//   bench_log --total FILE         load and total FILE once; print the totals and the time taken
#include "log/LogFile.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

using namespace morvane;

namespace {

// Used for the log the benchmarks share, for the records counter and as the default count of
// --generate.
constexpr int kRecords = 1'000'000;

// The random generator has a fixed seed, so runs of the same program with the same count give the
// same log and their times can be compared.
QByteArray GenerateLog(int records) {
    static const char *providers[] = {"ISP1", "City Net", "Smart & Co", "Tele \"Nord\""};
    static const char *rows[] = {"Normal", "Moonlight", "Weekend", "Peak"};
    static const char *connections[] = {"Home", "Office dial-in", "Backup", ""};
    const TFormatSettings formats = TFormatSettings::EnUs();
    std::mt19937 rng(42);
    QByteArray out;
    // The count is widened before the multiplication: as an int the product would overflow from
    // about 29.8 million records on.
    out.reserve(static_cast<qsizetype>(records) * 72);
    out += TLogFile::kHeader;
    out += "\r\n";
    TDateTime t = EncodeDateTime(QDate(2015, 1, 1), QTime(8, 0));
    char line[256];
    for (int i = 0; i < records; ++i) {
        // Date-times count in days, so the step of 60 to 659 minutes is divided by 1440. Log-in
        // times therefore always rise, by about six hours on average, and a million records span
        // some 680 years.
        t += (rng() % 600 + 60) / 1440.0;
        const int duration = static_cast<int>(rng() % 7200);
        // Each started 120 s is a unit of 12 cents, and a full 120 s already starts the next: 3720
        // s gives 32 units, 384 cents, written as "3.84".
        const int units = duration / 120 + 1;
        const int cents = units * 12;
        const QByteArray date = TLogFile::DateText(t).toLatin1();
        const QByteArray in = formats.ClockText(TimeOf(t)).toLatin1();
        // Only the clock time is written, beside the date of log-in; a session that runs past
        // midnight shows a log-out time earlier than its log-in.
        const QByteArray outTime =
            formats.ClockText(TimeOf(t + duration / 86400.0)).toLatin1();
        // One provider has quotation marks in its name and so goes through Quoted; the tariff and
        // connection names have none and get plain quotes in the format below.
        const QByteArray provider =
            TLogFile::Quoted(QString::fromLatin1(providers[rng() % 4])).toLatin1();
        // snprintf returns the length of the whole row even if it had to cut it, and append copies
        // that many bytes. Each row must therefore fit in the buffer; keep this in mind when
        // adding longer names.
        const int n = std::snprintf(
            line, sizeof line, "%d,%s,%s,%s,%d,%s,\"%s\",%d,\"%d.%02d\",\"%s\"\r\n", DayOfWeek(t),
            date.constData(), in.constData(), outTime.constData(), duration, provider.constData(),
            rows[rng() % 4], units, cents / 100, cents % 100, connections[rng() % 4]);
        out.append(line, n);
    }
    return out;
}

bool WriteFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Totals {
    qint64 seconds = 0;
    qint64 units = 0;
    qint64 feeCents = 0;
    int entries = 0;
};

// What the log viewer does for "all rows": load the file, then split every line for its figures.
Totals LoadAndTotal(const QString &path) {
    TLogFile log(TFormatSettings::EnUs());
    // A log that cannot be loaded gives zero entries, which --total turns into exit code 1, as it
    // does for an empty log.
    if (!log.Create(path)) return {};
    Totals t;
    for (int i = 0; i < log.Count(); ++i) {
        const TRecordFigures f = log.RecordFigures(i);
        ++t.entries;
        t.seconds += f.duration;
        // A row without a units figure still counts as an entry and adds its seconds, but no fees.
        if (f.units) {
            t.units += *f.units;
            t.feeCents += f.feeCents;
        }
    }
    return t;
}

// The log is made at the first call of Path(), so --generate and --total never pay for it. Both
// benchmarks then share it, and its folder is removed at program exit.
class LogFixture {
  public:
    static const QString &Path() {
        static LogFixture fixture;
        return fixture.path_;
    }

  private:
    LogFixture() : path_(dir_.filePath(QStringLiteral("bench.mvl"))) {
        WriteFile(path_, GenerateLog(kRecords));
    }
    // Must stay declared before path_, which is initialised from it.
    QTemporaryDir dir_;
    QString path_;
};

void BM_LoadSplitTotal(benchmark::State &state) {
    // Fetched before the loop, so that making the log is not timed.
    const QString &path = LogFixture::Path();
    const qint64 bytes = QFile(path).size();
    for (auto _ : state) {
        Totals t = LoadAndTotal(path);
        benchmark::DoNotOptimize(t);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["records"] = kRecords;
}
BENCHMARK(BM_LoadSplitTotal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The load alone; what BM_LoadSplitTotal takes beyond this is the cost of splitting and totalling.
void BM_Load(benchmark::State &state) {
    const QString &path = LogFixture::Path();
    for (auto _ : state) {
        TLogFile log(TFormatSettings::EnUs());
        benchmark::DoNotOptimize(log.Create(path).ok());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) {
    // The two modes of our own are handled before Google Benchmark sees the arguments, since it
    // would report them as unrecognised.
    if (argc >= 3 && std::strcmp(argv[1], "--generate") == 0) {
        const int n = argc >= 4 ? std::atoi(argv[3]) : kRecords;
        return WriteFile(QString::fromLocal8Bit(argv[2]), GenerateLog(n)) ? 0 : 1;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--total") == 0) {
        const auto begin = std::chrono::steady_clock::now();
        const Totals t = LoadAndTotal(QString::fromLocal8Bit(argv[2]));
        const auto end = std::chrono::steady_clock::now();
        // Fees are summed in whole cents and split only here: 12345 prints as 123.45.
        std::printf("%lld %lld %lld.%02lld\n", static_cast<long long>(t.seconds),
                    static_cast<long long>(t.units), static_cast<long long>(t.feeCents / 100),
                    static_cast<long long>(t.feeCents % 100));
        std::printf("ms %.1f\n", std::chrono::duration<double, std::milli>(end - begin).count());
        return t.entries > 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
