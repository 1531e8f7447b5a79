#pragma once

#include "tariffs/TariffFile.h"

#include <QString>

#include <optional>
#include <vector>

namespace morvane {

// A change of a row's unit length and price after some time online. The optional section
// Stufen of a tariff file holds them: the key of a row in Tarife, and for each step, in the
// order of their times, four fields separated by ";" as the row has them: the seconds online
// after which it holds, the price, the seconds the price is quoted for and the unit length
// (1 charges by the second). "0=600;9;60;30" turns the units of row 0 into 30 s units after
// ten minutes online.
struct TUnitStep {
    qint64 afterMs = 0;
    double price = 0;
    int perSeconds = 1;
    int cycleSeconds = 1;
};

// The steps of a Stufen value; nullopt when a field does not read, a time is not later than the
// one before (the first at least 1 s), or a price is quoted for 0 seconds. Empty text: no steps.
std::optional<std::vector<TUnitStep>> ParseUnitSteps(const QString &text);
// The row dialog's check of a steps text: the message, or an empty text when it reads.
QString CheckUnitSteps(const QString &text);

// The Stufen value of a row key, or an empty text.
QString UnitStepsOf(const TTariffFile &file, const QString &rowKey);

// The unit lengths of a row and its steps in their order, as the overview labels them: "60/30".
QString UnitLengthsText(int cycleSeconds, const QString &steps);

} // namespace morvane
