/*
 * Converts between Qt's dates and times and a day count held in a double. Decoding goes through
 * Split, so date and time share one rounding: a value that rounds up to midnight moves to the next
 * day in both.
 */
#include "base/DateTime.h"

#include <cmath>

namespace morvane {

namespace {
const QDate kEpoch(1899, 12, 30);

// Whole days and milliseconds of the day, rounded to the millisecond so that values such as
// 0.5 - 1e-12 do not land on 11:59:59.999.
void Split(TDateTime value, qint64 &days, qint64 &msecs) {
    const auto total = static_cast<qint64>(std::llround(value * kSecondsPerDay * 1000.0));
    // Rounds down for negative values too, which keeps msecs from 0 to 86399999. For -0.25, total
    // is -21600000, days is -1 and msecs is 64800000: 18:00 on 29 December 1899.
    days = total >= 0 ? total / 86400000 : -((-total + 86399999) / 86400000);
    msecs = total - days * 86400000;
}
} // namespace

TDateTime EncodeDateTime(const QDate &date, const QTime &time) {
    const double days = static_cast<double>(kEpoch.daysTo(date));
    return days + time.msecsSinceStartOfDay() / (kSecondsPerDay * 1000.0);
}

TDateTime ToTDateTime(const QDateTime &local) {
    const QDateTime l = local.toLocalTime();
    return EncodeDateTime(l.date(), l.time());
}

QDateTime FromTDateTime(TDateTime value) {
    return QDateTime(DateOf(value), TimeOf(value));
}

QDate DateOf(TDateTime value) {
    qint64 days = 0, msecs = 0;
    Split(value, days, msecs);
    return kEpoch.addDays(days);
}

QTime TimeOf(TDateTime value) {
    qint64 days = 0, msecs = 0;
    Split(value, days, msecs);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}

int DayOfWeek(TDateTime value) {
    return DateOf(value).dayOfWeek() % 7 + 1;
}

} // namespace morvane
