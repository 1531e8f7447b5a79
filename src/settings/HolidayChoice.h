#pragma once

#include <QCoreApplication>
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
    {"", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "none")},
    {"DE", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Germany")},
    {"DE-BY", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Germany, Bavaria")},
    {"AT", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Austria")},
    {"CH", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Switzerland")},
    {"GB", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "United Kingdom")},
    {"US", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "United States")},
    {"FR", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "France")},
    {"IT", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Italy")},
    {"ES", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Spain")},
    {"NL", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Netherlands")},
    {"PL", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Poland")},
    {"Datei", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "Own file")},
}};

// The position of a stored value among the choices, or -1 for one the list does not hold.
inline int HolidayChoiceIndex(const QString &value) {
    for (size_t i = 0; i < kHolidayChoices.size(); ++i) {
        if (value == QLatin1String(kHolidayChoices[i].value)) return static_cast<int>(i);
    }
    return -1;
}

} // namespace morvane
