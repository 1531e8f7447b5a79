#pragma once

#include "platform/ProfileFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace morvane {

// A tariff's budget per billing cycle, section Budget of its file. The readers of rows and
// Allgemein never look at it; the editor keeps it and edits it.
struct TBudget {
    static constexpr int kLastDay = 0; // Zyklustag 0: the month's last day
    static constexpr int kMaxCycleDay = 28;

    int cycleDay = 1;               // Zyklustag: the cycle's first day of the month
    double moneyCap = 0;            // Geldlimit, currency units; 0: none
    int dataCapMb = 0;              // Datenlimit, megabytes; 0: none
    QList<int> levels{80, 90, 100}; // Warnstufen, per cent, rising
    bool hangUp = false;            // Auflegen: hang up when the cap is reached

    bool HasCap() const { return moneyCap > 0 || dataCapMb > 0; }
    friend bool operator==(const TBudget &, const TBudget &) = default;
};

// The amount of Geldlimit as the file holds it: two decimals after a comma ("30,00"), and back
// (a point is read as well; empty reads as 0, a negative amount does not read).
QString BudgetAmountText(double amount);
std::optional<double> ParseBudgetAmount(const QString &text);

// Warnstufen: "80;90;100", and back. Empty entries are skipped, the levels sorted and each kept
// once; a level outside 1 to 1000 or a text that does not read yields nullopt.
QString BudgetLevelsText(const QList<int> &levels);
std::optional<QList<int>> ParseBudgetLevels(const QString &text);

// The section as read, each key with its default where it is missing or does not read;
// nullopt when the file has no section Budget.
std::optional<TBudget> BudgetFromDocument(const TProfileDocument &document);
// The section anew; a budget without a cap and with the defaults otherwise removes it, so a file
// whose budget is taken away again is the file it was.
void WriteBudgetToDocument(TProfileDocument &document, const TBudget &budget);

} // namespace morvane
