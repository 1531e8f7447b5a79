#pragma once

#include "tariffs/Budget.h"
#include "tariffs/BudgetCycle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

namespace morvane {

// How many cycles the spending window's chart of cycles shows, the current one included.
constexpr int kChartCycles = 12;

// What the logs hold of one cycle: the fees, and the volumes (received and sent) of its sessions
// that have one in their log's companion file.
struct TCycleTotal {
    TBudgetCycle cycle;
    qint64 cents = 0;
    quint64 bytes = 0;
    friend bool operator==(const TCycleTotal &, const TCycleTotal &) = default;
};

// The logged fees of one budgeted tariff in its current cycle.
struct TCycleSpending {
    QString tariff;
    TBudget budget;
    TBudgetCycle cycle;
    qint64 loggedCents = 0;
    quint64 loggedBytes = 0;
    QList<qint64> dayCents; // one entry per day of the cycle, the fees of sessions begun on it
    // The kChartCycles - 1 cycles before this one, oldest first.
    QList<TCycleTotal> earlier;
};

// A spending for the cycle that holds today, nothing logged yet.
TCycleSpending NewCycleSpending(const QString &tariff, const TBudget &budget, QDate today);

// Moves a spending on to the cycle that holds today when its own has ended: the cycles that
// ended join the earlier ones, and the new cycle starts with nothing logged. Returns false when
// today lies before its cycle (the clock was set back), which only a read of the logs puts right.
bool RollOver(TCycleSpending &spending, QDate today);

// Adds a session's figures to the cycle of the day it began, the current or an earlier one.
void AddSession(TCycleSpending &spending, QDate day, qint64 cents, quint64 bytes);

// Adds the records of a log's text (its header line skipped) to the spendings whose tariff is
// the record's Provider and whose cycle holds the record's date. A session counts on the day it
// began, as the log dates it.
void AddLogText(QByteArrayView text, QList<TCycleSpending> &spendings);

// A log as it stood when a read of the logs began: what was appended after is not read, so a
// session that ends during the read is counted by whoever started it, not twice.
struct TLogExtent {
    QString path;
    qint64 size = 0;
    qint64 volumeSize = -1; // the companion file's size; -1 without one
};
// Every log of the folder (*.mvl), with its companion file.
QList<TLogExtent> LogExtentsIn(const QString &folder);

// Adds the logs up to their extents, read in pieces so a large log takes no more memory than one;
// the volumes come from each log's companion, matched to its records as the log viewer matches
// them. Stops early, leaving the spendings partly counted, once cancelled is set.
void AddLogFiles(const QList<TLogExtent> &logs, QList<TCycleSpending> &spendings,
                 const std::atomic<bool> *cancelled = nullptr);
QStringList LogFilesIn(const QString &folder);

} // namespace morvane
