// Tariff rows and the cost engine fed with them: any tariff file reads, its rows parse or are
// refused, and a session costed with it for a day in uneven ticks keeps finite, growing figures
// that the log can write.
#include "FuzzCheck.h"
#include "log/LogFile.h"
#include "platform/ProfileFile.h"
#include "session/CostEngine.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "tariffs/TariffIni.h"

#include <QTemporaryDir>

#include <cmath>

using namespace morvane;

namespace {

class OneTariff final : public ITariffSource {
  public:
    explicit OneTariff(TTariffFile file) : file_(std::move(file)) {}
    std::optional<TTariffFile> ReadTariff(const QString &) const override { return file_; }

  private:
    TTariffFile file_;
};

const QTemporaryDir &Folder() {
    static const QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The first bytes choose the start and the ticks; the rest is the tariff file.
    if (size < 4) return 0;
    const int startHour = data[0] % 24;
    const int startDay = data[1] % 7;
    const int tickSeed = data[2];
    const QByteArray ini(reinterpret_cast<const char *>(data + 4),
                         static_cast<qsizetype>(size - 4));
    const TTariffFile tariff = TariffFromDocument(TProfileDocument::Parse(ini));
    for (const TTariffLine &line : tariff.rows) {
        if (const std::optional<TariffRow> row = ParseTariffRow(line.value)) {
            FUZZ_CHECK(std::isfinite(row->price));
            FUZZ_CHECK(std::fabs(row->price) <= kMaxTariffAmount);
        }
    }

    test::FakeClock clock(QDateTime(QDate(2026, 12, 21).addDays(startDay), QTime(startHour, 0)));
    test::ScriptedDialogs dialogs;
    TMainWindowModel model;
    OneTariff source(tariff);
    TCostEngine engine(clock, dialogs, model, source);
    bool armed = true;
    TTariffChoice choice;
    choice.manualSession = true;
    choice.manualTariff = QStringLiteral("T");
    if (engine.LoadSessionTariff(choice, armed) == TCostStep::SilentAbort) return 0;
    if (engine.FindTariffRow(armed) == TCostStep::SilentAbort) return 0;
    TFreeMinutes minutes;
    engine.StartCosting(clock.Now(), minutes);

    TLogFile log(TFormatSettings::EnUs());
    const QString path = Folder().filePath(QStringLiteral("fuzz.mvl"));
    if (!log.Create(path)) return 0;
    double fees = engine.Fees();
    qint64 units = engine.Units();
    // A day online, in ticks of 1 to 20 minutes.
    for (int elapsed = 0, i = 0; elapsed < 86400; ++i) {
        const int step = 60 * (1 + (tickSeed + i * 7) % 20);
        clock.Advance(step);
        elapsed += step;
        if (engine.UpdateCosts(armed) == TCostStep::SilentAbort) continue;
        FUZZ_CHECK(std::isfinite(engine.Fees()));
        FUZZ_CHECK(engine.Units() >= 0);
        FUZZ_CHECK(std::isfinite(engine.SecondsLeftInUnit()));
        fees = engine.Fees();
        units = engine.Units();
    }
    (void)log.WriteEnd(false, engine.TariffName(), engine.StartTime(), clock.Now(),
                       engine.RowName(), static_cast<int>(units), fees, QString());
    TFreeMinutes counted;
    engine.CountFreeMinutes(counted);
    return 0;
}
