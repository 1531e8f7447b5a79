/*
 * Computes billing cycles as day ranges and measures spending against them. CycleOf places a day
 * between two starts from CycleStartIn, LastCycles walks backwards from there, and CycleFiguresAt
 * adds the time of day to project the spending. Nothing is stored; the results depend on the
 * arguments alone.
 */
#include "tariffs/BudgetCycle.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace morvane {

QDate CycleStartIn(int year, int month, int cycleDay) {
    const int days = QDate(year, month, 1).daysInMonth();
    const int day = cycleDay <= 0 ? days : std::min(cycleDay, days);
    return QDate(year, month, day);
}

TBudgetCycle CycleOf(QDate today, int cycleDay) {
    QDate first = CycleStartIn(today.year(), today.month(), cycleDay);
    // For 10 March and cycle day 15, this month's start is still ahead, so the cycle runs from 15
    // February to 15 March.
    if (today < first) {
        const QDate before = today.addMonths(-1);
        first = CycleStartIn(before.year(), before.month(), cycleDay);
    }
    // Steps from the 1st, as only year and month matter; with cycle day 0, a cycle from 31 January
    // ends on February's last day.
    const QDate after = QDate(first.year(), first.month(), 1).addMonths(1);
    return {first, CycleStartIn(after.year(), after.month(), cycleDay)};
}

QList<TBudgetCycle> LastCycles(QDate today, int cycleDay, int count) {
    QList<TBudgetCycle> cycles;
    if (count <= 0) return cycles;
    cycles.resize(count);
    cycles[count - 1] = CycleOf(today, cycleDay);
    // The day before a cycle's start lies in the preceding cycle, which leaves no gaps or
    // overlaps.
    for (int i = count - 2; i >= 0; --i)
        cycles[i] = CycleOf(cycles[i + 1].first.addDays(-1), cycleDay);
    return cycles;
}

TCycleFigures CycleFiguresAt(const QDateTime &now, int cycleDay, double cap, double spent) {
    const QTimeZone zone = now.timeZone();
    TCycleFigures f;
    const QDate today = now.date();
    f.cycle = CycleOf(today, cycleDay);
    const QDateTime start = f.cycle.first.startOfDay(zone);
    const QDateTime end = f.cycle.next.startOfDay(zone);
    f.elapsedSeconds = std::max<qint64>(start.secsTo(now), 0);
    f.lengthSeconds = start.secsTo(end);
    f.daysLeft = int(std::max<qint64>(today.daysTo(f.cycle.next), 1));
    // At the cycle's first second nothing is known yet but what is spent.
    f.projection =
        f.elapsedSeconds > 0 ? spent / double(f.elapsedSeconds) * double(f.lengthSeconds) : spent;
    // daysLeft is at least 1, so the division is defined: cap 30, spent 12 and 9 days left allow 2
    // a day.
    f.allowancePerDay = std::max(0.0, (cap - spent) / f.daysLeft);
    return f;
}

int CyclePercent(double spent, double cap) {
    if (!(cap > 0) || !(spent > 0)) return 0;
    // A hair below a whole per cent from binary fractions still counts as reached.
    const double percent = spent / cap * 100 + 1e-9;
    // Limited before the conversion, since a double too large for int has no defined result.
    return percent >= 1e6 ? 1'000'000 : int(std::floor(percent));
}

} // namespace morvane
