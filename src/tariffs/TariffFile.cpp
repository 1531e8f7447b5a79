/*
 * Turns the text of tariff fields into numbers and dates into day classes. The parsers are strict:
 * a field that does not read as a number gives nullopt, not zero. ParseTariffRow passes six of a
 * row's seven fields through the two number parsers, so one unreadable number rejects the whole
 * row. Whether hours and seconds make sense is not checked here.
 */
#include "tariffs/TariffFile.h"

#include "tariffs/Global.h"

#include <cmath>

namespace morvane {

int DayClassOf(TDateTime date) {
    const int day = DayOfWeek(date); // 1 = Sunday, 7 = Saturday
    return (day == 1 || day == 7) ? static_cast<int>(DayClass::weekendHolidays)
                                  : static_cast<int>(DayClass::weekdays);
}

std::optional<int> ParseTariffInteger(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<double> ParseTariffDecimal(const QString &text) {
    QString t = text.trimmed();
    // One separator at most: "12,5" and "12.5" both read as 12.5, while "1.234,56" is refused
    // because its grouping point would be ambiguous.
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1) return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only digits, one point and a sign: no exponents, no "inf" or "nan".
    for (const QChar c : t) {
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+'))
            return std::nullopt;
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    // The bound itself still reads: 10000000000 is accepted, 10000000001 is not.
    if (!ok || !(std::fabs(value) <= kMaxTariffAmount)) return std::nullopt;
    return value;
}

std::optional<TariffRow> ParseTariffRow(const QString &value) {
    const QChar sep = QLatin1Char(';');
    // Fields count from 1, the name being the first: "Day;8;18;2,5;60;60;0" costs 2.5 per 60
    // seconds from 8 up to, not including, 18 on weekdays.
    const auto fromHour = ParseTariffInteger(GetField(value, sep, 2));
    const auto toHour = ParseTariffInteger(GetField(value, sep, 3));
    const auto price = ParseTariffDecimal(GetField(value, sep, 4));
    const auto perSeconds = ParseTariffInteger(GetField(value, sep, 5));
    const auto cycleSeconds = ParseTariffInteger(GetField(value, sep, 6));
    const auto dayClass = ParseTariffInteger(GetField(value, sep, 7));
    if (!fromHour || !toHour || !price || !perSeconds || !cycleSeconds || !dayClass)
        return std::nullopt;
    TariffRow row;
    row.name = GetField(value, sep, 1).left(255);
    row.fromHour = *fromHour;
    row.toHour = *toHour;
    row.price = *price;
    row.perSeconds = *perSeconds;
    row.cycleSeconds = *cycleSeconds;
    row.dayClass = *dayClass;
    return row;
}

} // namespace morvane
