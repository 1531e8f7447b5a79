#pragma once

#include "base/Shown.h"
#include "platform/RegionalFormats.h"
#include "session/CycleLedger.h"

#include <QString>

#include <functional>
#include <optional>

namespace morvane {

class IClock;
class TTariffCatalogue;

// Shown only (notifications, the tooltip): translated before the figures are put in.
inline const QString kBudgetLevelSummary =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Budget: %1 % reached"));
inline const QString kBudgetLevelBody =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "%1: %2 of %3 spent in the cycle %4 to %5."));
inline const QString kBudgetHungUp = QStringLiteral(
    QT_TRANSLATE_NOOP("Morvane", "Hung up: the cap of the billing cycle is reached."));
inline const QString kBudgetToolTip =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Cycle: %1 of %2 (%3 %)"));

// What the watch does besides counting. Unset hooks do nothing.
struct TBudgetHooks {
    std::function<void(const QString &summary, const QString &body)> notify;
    std::function<void()> playFeeSound;
    // The dialer's hang-up: the session ends at the next poll and is logged then.
    std::function<void()> hangUp;
};

// The spending of each budgeted tariff in its current cycle, and the alerts of its levels.
//
// The logs are read at ReadLogs only (after the window shows, and after the viewer rewrote a
// log); from then on a tick adds the running session's fees to what was logged, and a session's
// end adds its fees, so no tick reads a file. A level is alerted once per cycle: the levels given
// are kept in the file memoryFile (section Warnungen, the tariff's name as the key, the cycle's
// first day and the levels as the value), so a restart does not alert them again.
class TBudgetWatch {
  public:
    TBudgetWatch(const TTariffCatalogue &tariffs, const IClock &clock,
                 const TFormatSettings &formats, QString memoryFile);

    TBudgetHooks &hooks() { return hooks_; }

    // Reads the budgets of all tariffs and the fees of their cycles from every log.
    void ReadLogs();
    bool LogsRead() const { return logsRead_; }

    // A session of that tariff begins: its budget is read anew, as the editor may have changed it.
    void SessionStarted(const QString &tariff);
    // Once per tick of a session: the fees so far, and the data used when volumes are counted
    // (absent today). Gives the levels reached, hangs up at the cap when the budget asks, and
    // adds the cycle's line to the tooltip.
    void Tick(double fees, std::optional<double> dataMb, QString &toolTip);
    // The session ended with these fees: they join the logged ones of its cycle.
    void SessionEnded(double fees);

    const QList<TCycleSpending> &Spendings() const { return spendings_; }
    // The cycle's spending with the running session, and the cap, for a tariff with a money cap.
    std::optional<double> CycleSpent(const QString &tariff) const;
    std::optional<double> CycleCap(const QString &tariff) const;

  private:
    int IndexOf(const QString &tariff) const;
    double RunningFees(int index) const;
    QList<int> GivenLevels(const TCycleSpending &s) const;
    void RememberLevels(const TCycleSpending &s, const QList<int> &levels) const;
    void Alert(const TCycleSpending &s, int level, double spent, bool hungUp);

    const TTariffCatalogue &tariffs_;
    const IClock &clock_;
    TFormatSettings formats_;
    QString memoryFile_;
    TBudgetHooks hooks_;
    QList<TCycleSpending> spendings_;
    bool logsRead_ = false;
    // The running session: its tariff, its index in spendings_ (-1: no budget), its fees.
    QString sessionTariff_;
    QDate sessionDay_;
    int session_ = -1;
    double sessionFees_ = 0;
    bool hungUp_ = false;
    QList<int> given_; // the levels given in the session's cycle
    qint64 toolTipCents_ = -1;
    QString toolTipLine_;
};

} // namespace morvane
