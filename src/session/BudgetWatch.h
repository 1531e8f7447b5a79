#pragma once

#include "base/Shown.h"
#include "platform/RegionalFormats.h"
#include "session/CycleLedger.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace morvane {

class IBackgroundTasks;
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
    // A read of the logs has ended and its totals are in place.
    std::function<void()> logsRead;
};

// The data cap's alerts: the volumes received and sent in the cycle against Datenlimit.
inline const QString kBudgetDataLevelSummary =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Budget: %1 % of the data cap reached"));
inline const QString kBudgetDataLevelBody =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "%1: %2 of %3 used in the cycle %4 to %5."));
inline const QString kBudgetDataHungUp = QStringLiteral(
    QT_TRANSLATE_NOOP("Morvane", "Hung up: the data cap of the billing cycle is reached."));

// The spending of each budgeted tariff in its current cycle, and the alerts of its levels.
//
// The logs are read at ReadLogs only (after the window shows, and after the viewer rewrote a
// log), on the tasks' thread; from then on a tick adds the running session's fees and volume to
// what was logged, and a session's end adds its figures, so no tick reads a file. A session that
// ends while the logs are read is added to what the read finds, which stops at the logs' ends as
// they stood when it began. A level is alerted once per cycle and cap: the levels given are kept
// in the file memoryFile (section Warnungen for the money cap, WarnungenDaten for the data cap;
// the tariff's name as the key, the cycle's first day and the levels as the value), so a restart
// does not alert them again.
class TBudgetWatch {
  public:
    // Without tasks the logs are read at once, in ReadLogs.
    TBudgetWatch(const TTariffCatalogue &tariffs, const IClock &clock,
                 const TFormatSettings &formats, QString memoryFile,
                 IBackgroundTasks *tasks = nullptr);
    ~TBudgetWatch();

    TBudgetHooks &hooks() { return hooks_; }

    // Reads the budgets of all tariffs here, and the fees and volumes of their cycles from every
    // log on the tasks' thread. Asked during a read, the read starts over.
    void ReadLogs();
    bool LogsRead() const { return logsRead_; }
    bool Reading() const { return bool(read_); }

    // A session of that tariff begins: its budget is read anew, as the editor may have changed it.
    void SessionStarted(const QString &tariff);
    // Once per tick of a session: the fees so far, and the bytes received and sent when the
    // session has counters. Gives the levels reached of either cap, hangs up at a cap when the
    // budget asks, and adds the cycle's line to the tooltip.
    void Tick(double fees, std::optional<quint64> bytes, QString &toolTip);
    // The session ended with these figures: they join the logged ones of its cycle.
    void SessionEnded(double fees, std::optional<quint64> bytes = std::nullopt);

    const QList<TCycleSpending> &Spendings() const { return spendings_; }
    // The cycle's spending with the running session, and the cap, for a tariff with a money cap.
    std::optional<double> CycleSpent(const QString &tariff) const;
    std::optional<double> CycleCap(const QString &tariff) const;
    // The bytes of the cycle with the running session's, for a tariff with a data cap.
    std::optional<quint64> CycleBytes(const QString &tariff) const;

  private:
    struct TRead;
    struct TEnded {
        QString tariff;
        QDate day;
        qint64 cents = 0;
        quint64 bytes = 0;
    };
    enum class Cap { Money, Data };

    QList<TCycleSpending> BudgetsToday() const;
    void StartRead();
    void ReadDone(const std::shared_ptr<TRead> &read);
    void TakeSpendings(QList<TCycleSpending> spendings);
    int IndexOf(const QString &tariff) const;
    double RunningFees(int index) const;
    quint64 RunningBytes(int index) const;
    QList<int> GivenLevels(const TCycleSpending &s, Cap cap) const;
    void RememberLevels(const TCycleSpending &s, Cap cap, const QList<int> &levels) const;
    void Alert(const TCycleSpending &s, int level, double spent, bool hungUp);
    void AlertData(const TCycleSpending &s, int level, quint64 used, bool hungUp, bool sound);

    const TTariffCatalogue &tariffs_;
    const IClock &clock_;
    TFormatSettings formats_;
    QString memoryFile_;
    IBackgroundTasks *tasks_;
    TBudgetHooks hooks_;
    QList<TCycleSpending> spendings_;
    bool logsRead_ = false;
    // The read under way, whether another was asked meanwhile, the sessions ended since it began.
    std::shared_ptr<TRead> read_;
    bool readAgain_ = false;
    QList<TEnded> endedDuringRead_;
    // Its ends check this first: a watch destroyed meanwhile is not called.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The running session: its tariff, its index in spendings_ (-1: no budget), its fees.
    QString sessionTariff_;
    QDate sessionDay_;
    int session_ = -1;
    double sessionFees_ = 0;
    quint64 sessionBytes_ = 0;
    bool hungUp_ = false;
    QList<int> given_;     // the levels of the money cap given in the session's cycle
    QList<int> givenData_; // those of the data cap
    qint64 toolTipCents_ = -1;
    QString toolTipLine_;
};

} // namespace morvane
