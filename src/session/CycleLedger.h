#pragma once

#include "tariffs/Budget.h"
#include "tariffs/BudgetCycle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace morvane {

// The logged fees of one budgeted tariff in its current cycle.
struct TCycleSpending {
    QString tariff;
    TBudget budget;
    TBudgetCycle cycle;
    qint64 loggedCents = 0;
    QList<qint64> dayCents; // one entry per day of the cycle, the fees of sessions begun on it
};

// A spending for the cycle that holds today, nothing logged yet.
TCycleSpending NewCycleSpending(const QString &tariff, const TBudget &budget, QDate today);

// Adds the records of a log's text (its header line skipped) to the spendings whose tariff is
// the record's Provider and whose cycle holds the record's date. A session counts on the day it
// began, as the log dates it.
void AddLogText(QByteArrayView text, QList<TCycleSpending> &spendings);

// Every log of the folder (*.mvl), read in pieces so a large log takes no more memory than one.
void AddLogFiles(const QStringList &files, QList<TCycleSpending> &spendings);
QStringList LogFilesIn(const QString &folder);

} // namespace morvane
