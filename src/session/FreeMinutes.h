#pragma once

#include <QDate>
#include <QString>

namespace morvane {

// The free minutes already used (TOnline/Verbraucht) and the calendar month they were used in
// (TOnline/VerbrauchtMonat, "yyyy-MM").
struct TFreeMinutes {
    int used = 0;
    QString month;
    friend bool operator==(const TFreeMinutes &, const TFreeMinutes &) = default;
};

QString FreeMinutesMonthOf(const QDate &date);

// The counter as a session that starts on sessionDate sees it: free minutes are granted per
// month, so the first session of a later month starts again from 0. A counter without a valid
// month (a settings file from before the month was kept) is taken as this month's, so nothing is
// lost; a month later than the session's (a clock set back) keeps the counter as it is.
TFreeMinutes FreeMinutesForSession(const TFreeMinutes &stored, const QDate &sessionDate);

} // namespace morvane
