/*
 * Carries the volume keys between a tariff document and their texts, and turns the texts into
 * numbers. Loading and saving judge nothing; ReadVolumeRates alone decides whether the texts make
 * a tariff.
 */
#include "tariffs/VolumeTariff.h"

#include "tariffs/TariffFile.h"

namespace morvane {

namespace {
const QString kGeneral = QStringLiteral("Allgemein");
const QString kPrice = QStringLiteral("PreisMB");
const QString kStep = QStringLiteral("TaktKB");
const QString kFree = QStringLiteral("FreiMB");
// A step or an included volume beyond a petabyte is no tariff.
constexpr int kMaxWhole = 1 << 30;
} // namespace

std::optional<TVolumeRates> ReadVolumeRates(const TVolumeTariff &tariff) {
    TVolumeRates rates;
    // A blank text keeps the default from TVolumeRates, so a tariff with PreisMB "2" alone is read
    // as 2 hundredths a megabyte, in steps of 1 KB, with nothing included.
    if (!tariff.pricePerMB.trimmed().isEmpty()) {
        const std::optional<double> price = ParseTariffDecimal(tariff.pricePerMB);
        if (!price || *price < 0) return std::nullopt;
        rates.pricePerMB = *price;
    }
    if (!tariff.stepKB.trimmed().isEmpty()) {
        const std::optional<int> step = ParseTariffInteger(tariff.stepKB);
        if (!step || *step < 1 || *step > kMaxWhole) return std::nullopt;
        rates.stepKB = quint64(*step);
    }
    if (!tariff.freeMB.trimmed().isEmpty()) {
        const std::optional<int> free = ParseTariffInteger(tariff.freeMB);
        // Zero is accepted here, unlike for the step, which must be at least 1 to have something
        // to round up to.
        if (!free || *free < 0 || *free > kMaxWhole) return std::nullopt;
        rates.freeMB = quint64(*free);
    }
    return rates;
}

TVolumeTariff VolumeTariffFromDocument(const TProfileDocument &document) {
    return {document.ReadString(kGeneral, kPrice, QString()),
            document.ReadString(kGeneral, kStep, QString()),
            document.ReadString(kGeneral, kFree, QString())};
}

void WriteVolumeTariffToDocument(TProfileDocument &document, const TVolumeTariff &tariff) {
    const auto write = [&](const QString &key, const QString &value) {
        // Text of blanks alone counts as unset, as it does in ReadVolumeRates, and removes the key
        // instead of storing an empty one.
        if (value.trimmed().isEmpty()) {
            if (document.HasKey(kGeneral, key)) document.DeleteKey(kGeneral, key);
        } else {
            document.WriteString(kGeneral, key, value.trimmed());
        }
    };
    write(kPrice, tariff.pricePerMB);
    write(kStep, tariff.stepKB);
    write(kFree, tariff.freeMB);
}

} // namespace morvane
