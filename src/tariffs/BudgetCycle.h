#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>

namespace morvane {

// A billing cycle: the days from first up to, not including, next.
struct TBudgetCycle {
    QDate first;
    QDate next;
    bool Contains(QDate day) const { return day >= first && day < next; }
    friend bool operator==(const TBudgetCycle &, const TBudgetCycle &) = default;
};

// The day a cycle starts on in a month: cycleDay, or the month's last day for 0 and for a day
// the month does not have (the 30th in February).
QDate CycleStartIn(int year, int month, int cycleDay);
// The cycle that holds today.
TBudgetCycle CycleOf(QDate today, int cycleDay);
// The count cycles up to the one that holds today, oldest first; each begins where the one
// before it ends.
QList<TBudgetCycle> LastCycles(QDate today, int cycleDay, int count);

// Where a cycle stands at a moment, and where it is heading.
struct TCycleFigures {
    TBudgetCycle cycle;
    qint64 elapsedSeconds = 0;  // from the first day's midnight to now, as the clock runs
    qint64 lengthSeconds = 0;   // from the first day's midnight to the next cycle's: a day of a
                                // change to or from daylight saving time has 23 or 25 hours
    int daysLeft = 0;           // today included
    double projection = 0;      // spent / elapsed x length
    double allowancePerDay = 0; // (cap - spent) / daysLeft, never below 0
};

// The one definition of projection and allowance, in the time zone of now.
TCycleFigures CycleFiguresAt(const QDateTime &now, int cycleDay, double cap, double spent);

// The share of the cap spent, in whole per cent rounded down; 0 without a cap.
int CyclePercent(double spent, double cap);

} // namespace morvane
