#include "session/FreeMinutes.h"

namespace morvane {

QString FreeMinutesMonthOf(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM")); }

TFreeMinutes FreeMinutesForSession(const TFreeMinutes &stored, const QDate &sessionDate) {
    const QString month = FreeMinutesMonthOf(sessionDate);
    const QDate storedMonth = QDate::fromString(stored.month, QStringLiteral("yyyy-MM"));
    if (!storedMonth.isValid()) return {stored.used, month};
    // Only a later month grants the minutes anew; a clock set back keeps the counter.
    if (month > FreeMinutesMonthOf(storedMonth)) return {0, month};
    return stored;
}

} // namespace morvane
