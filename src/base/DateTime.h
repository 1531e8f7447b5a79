#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace morvane {

// Days since 30 December 1899 in local time; the fraction is the time of day.
using TDateTime = double;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kOneSecond = 1.0 / kSecondsPerDay;

TDateTime EncodeDateTime(const QDate &date, const QTime &time);
TDateTime ToTDateTime(const QDateTime &local);
QDateTime FromTDateTime(TDateTime value);
QDate DateOf(TDateTime value);
QTime TimeOf(TDateTime value);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

} // namespace morvane
