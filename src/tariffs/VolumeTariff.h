#pragma once

#include "platform/ProfileFile.h"

#include <QString>

#include <optional>

namespace morvane {

// Throughout the program a kilobyte is 1,024 bytes and a megabyte 1,024 kilobytes.
constexpr quint64 kBytesPerKB = 1024;
constexpr quint64 kBytesPerMB = 1024 * kBytesPerKB;

// The keys of section Allgemein that charge a session's data volume, as they stand in the file
// (the editor shows them unchanged); empty when a key is missing. A tariff without them charges
// time alone.
struct TVolumeTariff {
    QString pricePerMB; // PreisMB: hundredths of the currency unit a megabyte (comma fraction)
    QString stepKB;     // TaktKB: volume is charged in steps of this many kilobytes, rounded up
    QString freeMB;     // FreiMB: megabytes included per month
    friend bool operator==(const TVolumeTariff &, const TVolumeTariff &) = default;

    bool IsEmpty() const { return pricePerMB.isEmpty() && stepKB.isEmpty() && freeMB.isEmpty(); }
};

// The keys with their numbers read; nullopt when a key holds no number of its range (a price
// that is no amount, a step below 1, included megabytes below 0).
struct TVolumeRates {
    double pricePerMB = 0; // hundredths
    quint64 stepKB = 1;
    quint64 freeMB = 0;
};
std::optional<TVolumeRates> ReadVolumeRates(const TVolumeTariff &tariff);

TVolumeTariff VolumeTariffFromDocument(const TProfileDocument &document);
// Writes the keys that are set and removes those that are empty, so a tariff of time alone
// keeps its file as it was.
void WriteVolumeTariffToDocument(TProfileDocument &document, const TVolumeTariff &tariff);

} // namespace morvane
