#pragma once

#include "platform/RegionalFormats.h"
#include "session/CycleLedger.h"
#include "tariffs/BudgetCycle.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

// One cycle of the chart of cycles: its first day as shown, what was spent in it.
struct TCycleBar {
    QString label;
    double spent = 0;
};

// What the spending window shows of one budgeted tariff.
struct TSpendingView {
    QString tariff;
    TCycleFigures figures;
    double spent = 0;
    double cap = 0;
    int percent = 0;    // of the money cap, rounded down
    int barPercent = 0; // the bar: 0 to 100
    QString cycleText;  // "12/15/2026 to 1/14/2027"
    QString spentText;  // "12.40 of 30.00 (41 %)"
    quint64 bytes = 0;  // received and sent in the cycle
    int dataCapMb = 0;  // 0: none
    int dataPercent = 0;    // of the data cap, rounded down
    int dataBarPercent = 0; // its bar: 0 to 100
    QString dataText;       // "1.20 GB of 5.00 GB (24 %)", or that there is no data cap
    QString projectionText;
    QString allowanceText;
    QList<double> spentByDay; // spent by the end of each day of the cycle, up to today
    QList<TCycleBar> cycles;  // the last kChartCycles cycles, oldest first, this one last
};

inline const QString kSpendingTitle = QStringLiteral("Spending");
inline const QString kNoBudgets = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "No tariff has a budget. Set one in the tariff editor's Budget group."));
inline const QString kNoDataCap = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "No data cap"));
inline const QString kDataUsed = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "%1 of %2 (%3 %)"));
inline const QString kReadingLogs =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Reading the logs..."));
inline const QString kCyclesChartName =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Spending in the last twelve cycles"));

// The views of the spendings at now; spent: the cycle's spending with the running session,
// bytes its volume (the logged one when absent).
TSpendingView SpendingViewOf(const TCycleSpending &spending, double spent, const QDateTime &now,
                             const TFormatSettings &formats,
                             std::optional<quint64> bytes = std::nullopt);

class TBudgetWatch;
// A view per budgeted tariff of the watch, the running session included.
QList<TSpendingView> SpendingViews(const TBudgetWatch &watch, const QDateTime &now,
                                   const TFormatSettings &formats);

// The chart's numbers of one view, a row per day of the cycle: the day's place (0 for the cycle's
// first), spent by its end (0 after today), the cap, the projection's line from 0 at the cycle's
// start.
class TSpendingChartModel final : public QAbstractTableModel {
  public:
    enum Column { Day, Spent, Cap, Projection, kColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void SetView(const TSpendingView &view);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The largest value of any column, for the chart's scale.
    double MaxValue() const { return max_; }

  private:
    QList<double> spent_;
    double cap_ = 0;
    double projection_ = 0;
    double max_ = 0;
};

// The chart of the last cycles: a row per cycle, oldest first, with its place, what was spent in
// it and the money cap (0 without one).
class TCycleChartModel final : public QAbstractTableModel {
  public:
    enum Column { Place, Spent, Cap, kColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void SetView(const TSpendingView &view);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The cycles' labels, for the chart's axis, and the largest value, for its scale.
    QStringList Labels() const;
    double MaxValue() const { return max_; }

  private:
    QList<TCycleBar> cycles_;
    double cap_ = 0;
    double max_ = 0;
};

} // namespace morvane
