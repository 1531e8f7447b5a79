#pragma once

#include <QString>

#include <array>

namespace morvane {

// The choices of the holiday calendar on the "General" page, in their order, with the value each
// stores as Konfiguration/Feiertage: the region's ISO 3166 code, or "Datei" for the program
// folder's own Feiertage.txt.
struct THolidayChoice {
    const char *value;
    const char *text;
};

inline constexpr std::array<THolidayChoice, 13> kHolidayChoices{{
    {"", "none"},
    {"DE", "Germany"},
    {"DE-BY", "Germany, Bavaria"},
    {"AT", "Austria"},
    {"CH", "Switzerland"},
    {"GB", "United Kingdom"},
    {"US", "United States"},
    {"FR", "France"},
    {"IT", "Italy"},
    {"ES", "Spain"},
    {"NL", "Netherlands"},
    {"PL", "Poland"},
    {"Datei", "Own file"},
}};

// The position of a stored value among the choices, or -1 for one the list does not hold.
inline int HolidayChoiceIndex(const QString &value) {
    for (size_t i = 0; i < kHolidayChoices.size(); ++i) {
        if (value == QLatin1String(kHolidayChoices[i].value)) return static_cast<int>(i);
    }
    return -1;
}

} // namespace morvane
