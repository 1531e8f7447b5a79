/*
 * Translates a budget between TBudget and section Budget of a tariff document. The parsers are
 * strict and answer nullopt for text they refuse; BudgetFromDocument then puts a default in place
 * of just that value, so one bad key does not cost the others. Writing removes the section first
 * and builds it again only for a budget that differs from TBudget{}.
 */
#include "tariffs/Budget.h"

#include "tariffs/TariffFile.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {
const QString kSection = QStringLiteral("Budget");
const QString kCycleDay = QStringLiteral("Zyklustag");
const QString kMoney = QStringLiteral("Geldlimit");
const QString kData = QStringLiteral("Datenlimit");
const QString kLevels = QStringLiteral("Warnstufen");
const QString kHangUp = QStringLiteral("Auflegen");
constexpr int kMaxLevel = 1000;
} // namespace

// QString::number ignores the user's locale and groups no thousands, so 1234.5 always becomes
// "1234,50".
QString BudgetAmountText(double amount) {
    return QString::number(amount, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> ParseBudgetAmount(const QString &text) {
    if (text.trimmed().isEmpty()) return 0.0;
    const auto value = ParseTariffDecimal(text);
    // NaN is not below 0 by comparison, so the finite test is what refuses it, along with
    // infinity.
    if (!value || *value < 0 || !std::isfinite(*value)) return std::nullopt;
    return value;
}

QString BudgetLevelsText(const QList<int> &levels) {
    QStringList parts;
    for (int level : levels)
        parts << QString::number(level);
    return parts.join(QLatin1Char(';'));
}

std::optional<QList<int>> ParseBudgetLevels(const QString &text) {
    QList<int> levels;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        if (part.trimmed().isEmpty()) continue;
        const auto level = ParseTariffInteger(part);
        if (!level || *level < 1 || *level > kMaxLevel) return std::nullopt;
        levels << *level;
    }
    std::sort(levels.begin(), levels.end());
    // unique drops only equal neighbours, so the sort must come first: "90;80;90" becomes 80, 90,
    // 90 and then 80, 90. Text without entries gives an empty list, not nullopt, and callers test
    // for that separately.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

std::optional<TBudget> BudgetFromDocument(const TProfileDocument &document) {
    if (!document.HasSection(kSection)) return std::nullopt;
    TBudget budget;
    const int day = document.ReadInteger(kSection, kCycleDay, 1);
    // A day outside 0 to 28 is replaced, not clamped: 31 reads as 1.
    budget.cycleDay = day >= TBudget::kLastDay && day <= TBudget::kMaxCycleDay ? day : 1;
    budget.moneyCap =
        ParseBudgetAmount(document.ReadString(kSection, kMoney, QString())).value_or(0.0);
    const auto data = ParseTariffInteger(document.ReadString(kSection, kData, QString()));
    budget.dataCapMb = data && *data > 0 ? *data : 0;
    const QString levels = document.ReadString(kSection, kLevels, QString());
    if (!levels.trimmed().isEmpty()) {
        const auto read = ParseBudgetLevels(levels);
        if (read && !read->isEmpty()) budget.levels = *read;
    }
    budget.hangUp = document.ReadBool(kSection, kHangUp, false);
    return budget;
}

void WriteBudgetToDocument(TProfileDocument &document, const TBudget &budget) {
    if (document.HasSection(kSection)) document.EraseSection(kSection);
    // Compares all fields, so a budget without a cap but with cycle day 15 is still written.
    if (budget == TBudget{}) return;
    document.WriteInteger(kSection, kCycleDay, budget.cycleDay);
    document.WriteString(kSection, kMoney, BudgetAmountText(budget.moneyCap));
    document.WriteInteger(kSection, kData, budget.dataCapMb);
    document.WriteString(kSection, kLevels, BudgetLevelsText(budget.levels));
    document.WriteInteger(kSection, kHangUp, budget.hangUp ? 1 : 0);
}

} // namespace morvane
