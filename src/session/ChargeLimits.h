#pragma once

#include "tariffs/TariffFile.h"

#include <algorithm>
#include <optional>

namespace morvane {

// The tariff's minimum and maximum charge per connection (Allgemein/Mindestbetrag and
// Hoechstbetrag, hundredths in the file), in currency units.
struct TChargeLimits {
    std::optional<double> minimum;
    std::optional<double> maximum;

    // The charge of a session whose fees, one-off cost included, are fees so far. Free time is
    // free of the minimum too; the maximum holds always. capped tells that fees reached it.
    double Apply(double fees, bool inFreeTime, bool &capped) const {
        double charge = fees;
        if (minimum && !inFreeTime) charge = std::max(charge, *minimum);
        capped = maximum && charge >= *maximum;
        if (maximum) charge = std::min(charge, *maximum);
        return charge;
    }
};

// The limits of a tariff file; false in readable when a value is not a number (it is left out).
inline TChargeLimits ChargeLimitsOf(const TTariffFile &file, bool &readable) {
    TChargeLimits limits;
    readable = true;
    const auto read = [&readable](const QString &text) -> std::optional<double> {
        if (text.isEmpty()) return std::nullopt;
        const auto value = ParseTariffDecimal(text);
        if (!value || *value < 0) {
            readable = false;
            return std::nullopt;
        }
        return *value / 100.0;
    };
    limits.minimum = read(file.minimumCharge);
    limits.maximum = read(file.maximumCharge);
    return limits;
}

} // namespace morvane
