#pragma once

#include "base/DateTime.h"
#include "tariffs/VolumeTariff.h"
#include "tariffs/Budget.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

// The class of day a tariff row applies on.
enum class DayClass { weekdays = 0, weekendHolidays = 1, daily = 2 };

// 1 (weekendHolidays) on Saturdays and Sundays, otherwise 0; by the weekday alone (the holidays
// of a calendar are added by the overload in tariffs/Holidays.h).
int DayClassOf(TDateTime date);

// One key of section Tarife as it stands in the file.
struct TTariffLine {
    QString key;
    QString value; // the seven row fields, separated by ";"
    friend bool operator==(const TTariffLine &, const TTariffLine &) = default;
};

// A tariff as stored: the rows as text, so that the editor can show them unchanged, and the
// values of section Allgemein with their defaults.
struct TTariffFile {
    QList<TTariffLine> rows; // in file order; the first of equal keys; no empty values
    int freeMinutes = 0;     // Freiminuten
    QString oneOffCost = QStringLiteral("0"); // Einmalig, hundredths of the currency unit
    QString remarks;                          // Bemerkung
    bool cityPlus = false;                    // CityPlus
    bool tenPlus = false;                     // 10Plus
    // Mindestbetrag and Hoechstbetrag: hundredths per connection, as Einmalig; empty: none.
    QString minimumCharge;
    QString maximumCharge;
    // Section Stufen: the unit steps of rows, by the row's key in Tarife (tariffs/UnitSteps.h).
    QList<TTariffLine> steps;
    TVolumeTariff volume;                     // PreisMB, TaktKB, FreiMB
    // Section Budget (tariffs/Budget.h): as read, nullopt without one. Written only when set,
    // so a tariff saved without touching it keeps the section as it stands.
    std::optional<TBudget> budget;
};

// A row with its numbers read.
struct TariffRow {
    QString name;
    int fromHour = 0;
    int toHour = 0;
    double price = 0; // hundredths of the currency unit per perSeconds seconds
    int perSeconds = 1;
    int cycleSeconds = 1;
    int dayClass = 0;

    // fromHour <= hour < toHour, on a day of the class or on every day.
    bool AppliesAt(int hour, int classOfDay) const {
        return fromHour <= hour && hour < toHour &&
               (dayClass == classOfDay || dayClass == static_cast<int>(DayClass::daily));
    }
};

// The row of a Tarife value; nullopt when a number field does not hold a number.
std::optional<TariffRow> ParseTariffRow(const QString &value);

// The largest amount a tariff may quote, in hundredths (100 million currency units): far above
// any real price, and far enough below the range of the fees' fixed-point form that no session
// can reach its end.
constexpr double kMaxTariffAmount = 1e10;

// A decimal number of the tariff file: the fraction follows a comma; a point is accepted as well,
// since hand-made files often have one. Blanks around it are ignored. An amount beyond
// kMaxTariffAmount either way does not read.
std::optional<double> ParseTariffDecimal(const QString &text);
std::optional<int> ParseTariffInteger(const QString &text);

} // namespace morvane
