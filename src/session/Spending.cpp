/*
 * Turns a budgeted tariff's cycle spending into the texts, percentages and number series of the
 * spending window. SpendingViews takes the stored spendings and the current totals from the watch,
 * and SpendingViewOf works each pair into one self-contained view. The two table models then copy
 * their numbers out of a view in SetView and serve them to charts by row and column. Since the
 * models hold copies, newer figures reach a chart through another SetView.
 */
#include "session/Spending.h"

#include "base/Shown.h"
#include "platform/VolumeText.h"
#include "session/BudgetWatch.h"

#include <QCoreApplication>

#include <algorithm>

namespace morvane {

// The caller's spent takes precedence over the logged cents: it feeds the texts, the percentage
// and the figures, and it also ends both chart series, so they all agree while a session is
// running.
TSpendingView SpendingViewOf(const TCycleSpending &spending, double spent, const QDateTime &now,
                             const TFormatSettings &formats, std::optional<quint64> bytes) {
    TSpendingView v;
    v.tariff = spending.tariff;
    v.spent = spent;
    v.cap = spending.budget.moneyCap;
    v.figures = CycleFiguresAt(now, spending.budget.cycleDay, v.cap, spent);
    v.percent = CyclePercent(spent, v.cap);
    // The text keeps the real percentage while the bar is clamped: 45.00 spent of a 30.00 cap
    // reads 150 %, with the bar at 100.
    v.barPercent = std::clamp(v.percent, 0, 100);
    // The cycle's next is the first day of the following cycle, so the last day shown is one
    // earlier: a next of 1/15 is shown as 1/14.
    v.cycleText = QCoreApplication::translate("Morvane", "%1 to %2")
                      .arg(formats.ShortDate(v.figures.cycle.first),
                           formats.ShortDate(v.figures.cycle.next.addDays(-1)));
    if (v.cap > 0) {
        v.spentText = QCoreApplication::translate("Morvane", "%1 of %2 (%3 %)")
                          .arg(formats.FormatFixed(spent, 2), formats.FormatFixed(v.cap, 2),
                               QString::number(v.percent));
        v.allowanceText = QCoreApplication::translate("Morvane", "%1 a day for %2 days")
                              .arg(formats.FormatFixed(v.figures.allowancePerDay, 2),
                                   QString::number(v.figures.daysLeft));
    } else {
        v.spentText = formats.FormatFixed(spent, 2);
        v.allowanceText = ShownText(QT_TRANSLATE_NOOP("Morvane", "No money cap"));
    }
    v.projectionText = formats.FormatFixed(v.figures.projection, 2);
    // A volume given as 0 is kept; the logged bytes step in when none is given.
    v.bytes = bytes.value_or(spending.loggedBytes);
    v.dataCapMb = spending.budget.dataCapMb;
    if (v.dataCapMb > 0) {
        // Widened before multiplying: in int arithmetic a cap of 2048 MB would already overflow at
        // 2^31 bytes.
        const quint64 capBytes = quint64(v.dataCapMb) * 1024 * 1024;
        v.dataPercent = CyclePercent(double(v.bytes), double(capBytes));
        v.dataBarPercent = std::clamp(v.dataPercent, 0, 100);
        v.dataText = Shown(kDataUsed).arg(VolumeText(v.bytes, formats.decimalSeparator),
                                          VolumeText(capBytes, formats.decimalSeparator),
                                          QString::number(v.dataPercent));
    } else {
        v.dataText = Shown(kNoDataCap);
    }
    for (const TCycleTotal &t : spending.earlier)
        v.cycles.append({formats.ShortDate(t.cycle.first), double(t.cents) / 100});
    // Appended after the earlier cycles, because the chart expects the current cycle as its last
    // bar.
    v.cycles.append({formats.ShortDate(spending.cycle.first), spent});
    // By the end of each day up to today; the running session counts on its own day.
    const qint64 today = spending.cycle.first.daysTo(now.date());
    // Daily cents become a running total: 150, 0 and 250 give 1.50, 1.50 and 4.00. Entry 0 is the
    // cycle's first day, and days after today get no entry.
    double sum = 0;
    for (qsizetype d = 0; d < spending.dayCents.size() && d <= today; ++d) {
        sum += double(spending.dayCents[d]) / 100;
        v.spentByDay << sum;
    }
    // Ends the curve on the same amount as the text: with 4.00 logged and 4.60 spent, the last
    // point becomes 4.60. An empty list has no last entry to replace.
    if (!v.spentByDay.isEmpty()) v.spentByDay.back() = spent;
    return v;
}

QList<TSpendingView> SpendingViews(const TBudgetWatch &watch, const QDateTime &now,
                                   const TFormatSettings &formats) {
    QList<TSpendingView> views;
    for (const TCycleSpending &s : watch.Spendings()) {
        // Without a current total from the watch, the logged cents stand in: 1240 becomes 12.40.
        const double spent = watch.CycleSpent(s.tariff).value_or(double(s.loggedCents) / 100);
        views << SpendingViewOf(s, spent, now, formats, watch.CycleBytes(s.tariff));
    }
    return views;
}

void TSpendingChartModel::SetView(const TSpendingView &view) {
    // The reset brackets all changes, since the row count may change with the cycle's length and
    // views must read everything again.
    beginResetModel();
    spent_ = view.spentByDay;
    const int days = int(view.figures.cycle.first.daysTo(view.figures.cycle.next));
    // Pads the days after today with 0, so there is a row per day: 10 known days in a 31-day cycle
    // gain 21 zeros. The maximum keeps a longer list from being cut.
    spent_.resize(std::max(days, int(spent_.size())));
    cap_ = view.cap;
    projection_ = view.figures.projection;
    // The daily values are running totals, so the amount spent stands for their peak.
    max_ = std::max({cap_, projection_, view.spent});
    endResetModel();
}

int TSpendingChartModel::rowCount(const QModelIndex &parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(spent_.size());
}

int TSpendingChartModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TSpendingChartModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const int row = index.row();
    switch (index.column()) {
    case Day:
        return row; // the place of its category on the chart
    case Spent:
        return spent_.value(row);
    case Cap:
        return cap_;
    case Projection:
        // A straight line that reaches the full projection on the last day: 45.00 over 30 days
        // gives 15.00 in row 9, the tenth day.
        return projection_ * double(row + 1) / double(spent_.size());
    default:
        return {};
    }
}

QVariant TSpendingChartModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The chart's legend reads these.
    switch (section) {
    case Day:
        return ShownText(QT_TRANSLATE_NOOP("Morvane", "Day"));
    case Spent:
        return ShownText(QT_TRANSLATE_NOOP("Morvane", "Spent"));
    case Cap:
        return ShownText(QT_TRANSLATE_NOOP("Morvane", "Cap"));
    case Projection:
        return ShownText(QT_TRANSLATE_NOOP("Morvane", "Projection"));
    default:
        return {};
    }
}

void TCycleChartModel::SetView(const TSpendingView &view) {
    beginResetModel();
    cycles_ = view.cycles;
    cap_ = view.cap;
    // Starting from the cap keeps its line inside the scale even when each cycle stayed below it.
    max_ = cap_;
    for (const TCycleBar &c : std::as_const(cycles_))
        max_ = std::max(max_, c.spent);
    endResetModel();
}

int TCycleChartModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(cycles_.size());
}

int TCycleChartModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TCycleChartModel::data(const QModelIndex &index, int role) const {
    // The row is checked here because the indexing below must not go past the list's end.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= cycles_.size()) return {};
    switch (index.column()) {
    case Place:
        return index.row();
    case Spent:
        return cycles_[index.row()].spent;
    case Cap:
        return cap_;
    default:
        return {};
    }
}

// Same order as the rows, so the axis categories match the bars by position.
QStringList TCycleChartModel::Labels() const {
    QStringList labels;
    for (const TCycleBar &c : cycles_)
        labels << c.label;
    return labels;
}

} // namespace morvane
