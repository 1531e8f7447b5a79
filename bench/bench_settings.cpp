// Loading and saving the settings file: one replacement per save against one per key.
#include "base/Dialogs.h"
#include "platform/ProfileFile.h"
#include "settings/ConnectionSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/FakeSettingsHost.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace morvane;

namespace {

// Confirm answers no at once, so no question can hold up a timed loop.
class Silent final : public IDialogs {
  public:
    void Error(const QString &) override {}
    void Information(const QString &) override {}
    bool Confirm(const QString &) override { return false; }
};

// The store comes last because its constructor is given the folder, settings, host and dialogs
// declared above it; members are built in order of declaration.
struct Fixture {
    QTemporaryDir dir;
    TSettings settings;
    test::FakeSettingsHost host;
    Silent dialogs;
    TConnectionList connections;
    TSettingsStore store;

    Fixture()
        : store(dir.filePath(QStringLiteral("morvane.INI")), settings, host, dialogs,
                TFormatSettings::EnUs(), TProgramFolder(dir.path(), QStringLiteral("morvane")),
                nullptr) {
        host.tariffs = {QStringLiteral("Day"), QStringLiteral("Night")};
        for (const char *name : {"Modem", "ISDN", "Office"}) {
            // Each connection has the default fields followed by five more, the last of them
            // empty.
            QStringList fields = DefaultConnectionSettings();
            fields << QStringLiteral("/usr/bin/xterm") << QStringLiteral("0") << QStringLiteral("0")
                   << QStringLiteral("1") << QString();
            connections.push_back({QString::fromLatin1(name), fields});
        }
        // Twenty further entries, ten window numbers and ten history texts, are put into the file
        // before the store first loads it, so that it holds more than the settings themselves.
        TProfileFile file(store.SettingsFilePath());
        auto doc = file.Load();
        for (int i = 0; i < 10; ++i) {
            doc.value().WriteInteger(QStringLiteral("Fenster"), QStringLiteral("Log_Row%1").arg(i),
                                     80);
            doc.value().WriteString(QStringLiteral("History"), QString::number(i),
                                    QStringLiteral("Session %1").arg(i));
        }
        file.Save(doc.value());
        // One load and one save here, outside the timed loops, so that each benchmark starts on a
        // file the store has already written.
        store.LoadSettings(TSettingsStore::LoadForm::StartUp, connections);
        store.SaveSettings(connections);
    }
};

// Every pass reloads into the same settings and connection list, as a reload in a running program
// and not as a start-up.
void BM_LoadSettings(benchmark::State &state) {
    Fixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            f.store.LoadSettings(TSettingsStore::LoadForm::Reload, f.connections).ok());
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

// One replacement of the file, flushed to disk.
void BM_SaveSettings(benchmark::State &state) {
    Fixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store.SaveSettings(f.connections).ok());
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

// The same keys written one call at a time, each call replacing the file.
void BM_SaveKeyByKey(benchmark::State &state) {
    Fixture f;
    const TProfileFile file(f.store.SettingsFilePath());
    for (auto _ : state) {
        // One iteration is 60 replacements of the file, so its time stands against a single
        // SaveSettings call; divide by 60 for the cost of one key.
        for (int i = 0; i < 60; ++i)
            benchmark::DoNotOptimize(file.WriteInteger(QStringLiteral("Konfiguration"),
                                                       QStringLiteral("Key%1").arg(i), i)
                                         .ok());
    }
}
// The count is fixed at five iterations, 300 replacements in all, to keep the run short. The
// result is in milliseconds, while BM_SaveSettings reports microseconds.
BENCHMARK(BM_SaveKeyByKey)->Unit(benchmark::kMillisecond)->Iterations(5);

// The file object is made once outside the loop, so only the lookup by section and key is timed.
void BM_ReadOneKey(benchmark::State &state) {
    Fixture f;
    const TProfileFile file(f.store.SettingsFilePath());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            file.ReadInteger(QStringLiteral("Konfiguration"), QStringLiteral("WarnZeit"), 0));
}
BENCHMARK(BM_ReadOneKey)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
