#include "session/BudgetWatch.h"

#include "platform/Clock.h"
#include "platform/ProfileFile.h"
#include "tariffs/Global.h"

#include <QDir>

#include <cmath>

namespace morvane {

namespace {
const QString kMemorySection = QStringLiteral("Warnungen");
} // namespace

TBudgetWatch::TBudgetWatch(const TTariffCatalogue &tariffs, const IClock &clock,
                           const TFormatSettings &formats, QString memoryFile)
    : tariffs_(tariffs), clock_(clock), formats_(formats), memoryFile_(std::move(memoryFile)) {}

void TBudgetWatch::ReadLogs() {
    toolTipCents_ = -1;
    const QDate today = DateOf(clock_.Now());
    QList<TCycleSpending> spendings;
    QStringList names = tariffs_.ListTariffs();
    names.removeDuplicates();
    for (const QString &name : names) {
        const auto tariff = tariffs_.ReadTariff(name);
        if (tariff && tariff->budget && tariff->budget->HasCap())
            spendings.append(NewCycleSpending(name, *tariff->budget, today));
    }
    AddLogFiles(LogFilesIn(tariffs_.Folder().Folder()), spendings);
    spendings_ = std::move(spendings);
    logsRead_ = true;
    session_ = IndexOf(sessionTariff_);
    given_ = session_ >= 0 ? GivenLevels(spendings_[session_]) : QList<int>{};
}

void TBudgetWatch::SessionStarted(const QString &tariff) {
    sessionTariff_ = tariff;
    sessionDay_ = DateOf(clock_.Now());
    sessionFees_ = 0;
    toolTipCents_ = -1;
    hungUp_ = false;
    session_ = -1;
    given_.clear();
    if (!logsRead_) return; // the first read picks the session up
    const auto file = tariffs_.ReadTariff(tariff);
    const std::optional<TBudget> budget =
        file && file->budget && file->budget->HasCap() ? file->budget : std::nullopt;
    const int index = IndexOf(tariff);
    const bool same = index >= 0 && budget && budget->cycleDay == spendings_[index].budget.cycleDay;
    if (same) {
        spendings_[index].budget = *budget;
    } else if (budget || index >= 0) {
        ReadLogs(); // a budget added, removed or moved to another first day
        return;
    }
    session_ = IndexOf(tariff);
    if (session_ >= 0) given_ = GivenLevels(spendings_[session_]);
}

void TBudgetWatch::Tick(double fees, std::optional<double> dataMb, QString &toolTip) {
    sessionFees_ = fees;
    if (session_ < 0) return;
    if (!spendings_[session_].cycle.Contains(DateOf(clock_.Now()))) {
        // A new cycle began during the session: counted afresh from the logs, once.
        ReadLogs();
        if (session_ < 0) return;
    }
    const TCycleSpending &s = spendings_[session_];
    const double spent = RunningFees(session_);
    int percent = CyclePercent(spent, s.budget.moneyCap);
    if (s.budget.moneyCap > 0) {
        // Made anew only when the cents change, which is once a unit for most tariffs.
        const qint64 cents = std::llround(spent * 100);
        if (cents != toolTipCents_) {
            toolTipCents_ = cents;
            toolTipLine_ = QLatin1Char('\n') + Shown(kBudgetToolTip)
                                                   .arg(formats_.FormatFixed(spent, 2),
                                                        formats_.FormatFixed(s.budget.moneyCap, 2),
                                                        QString::number(percent));
        }
        toolTip += toolTipLine_;
    }
    if (dataMb && s.budget.dataCapMb > 0)
        percent = std::max(percent, CyclePercent(*dataMb, double(s.budget.dataCapMb)));

    // The highest level reached and not yet given; those below it go with it.
    int reached = -1;
    for (int level : s.budget.levels)
        if (level <= percent && !given_.contains(level)) reached = level;
    const bool hangUp = s.budget.hangUp && percent >= 100 && !hungUp_;
    if (reached >= 0) {
        for (int level : s.budget.levels)
            if (level <= reached && !given_.contains(level)) given_.append(level);
        RememberLevels(s, given_);
    }
    if (reached >= 0 || hangUp) Alert(s, reached >= 0 ? reached : percent, spent, hangUp);
    if (hangUp) {
        hungUp_ = true;
        if (hooks_.hangUp) hooks_.hangUp();
    }
}

void TBudgetWatch::SessionEnded(double fees) {
    if (session_ >= 0) {
        TCycleSpending &s = spendings_[session_];
        const qint64 cents = std::llround(fees * 100);
        // The log dates a session by its start: one begun in the cycle before stays there.
        if (s.cycle.Contains(sessionDay_)) {
            s.loggedCents += cents;
            s.dayCents[s.cycle.first.daysTo(sessionDay_)] += cents;
        }
    }
    session_ = -1;
    sessionTariff_.clear();
    sessionFees_ = 0;
}

int TBudgetWatch::IndexOf(const QString &tariff) const {
    if (tariff.isEmpty()) return -1;
    for (qsizetype i = 0; i < spendings_.size(); ++i)
        if (spendings_[i].tariff.compare(tariff, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

double TBudgetWatch::RunningFees(int index) const {
    const double logged = double(spendings_[index].loggedCents) / 100;
    return index == session_ ? logged + sessionFees_ : logged;
}

std::optional<double> TBudgetWatch::CycleSpent(const QString &tariff) const {
    const int i = IndexOf(tariff);
    if (i < 0 || !(spendings_[i].budget.moneyCap > 0)) return std::nullopt;
    return RunningFees(i);
}

std::optional<double> TBudgetWatch::CycleCap(const QString &tariff) const {
    const int i = IndexOf(tariff);
    if (i < 0 || !(spendings_[i].budget.moneyCap > 0)) return std::nullopt;
    return spendings_[i].budget.moneyCap;
}

QList<int> TBudgetWatch::GivenLevels(const TCycleSpending &s) const {
    const TProfileFile memory(memoryFile_);
    const QString value = memory.ReadString(kMemorySection, s.tariff, QString());
    QStringList parts = value.split(QLatin1Char(';'));
    if (parts.isEmpty() || QDate::fromString(parts.takeFirst(), Qt::ISODate) != s.cycle.first)
        return {};
    QList<int> levels;
    for (const QString &p : parts)
        if (const auto level = ParseTariffInteger(p)) levels << *level;
    return levels;
}

void TBudgetWatch::RememberLevels(const TCycleSpending &s, const QList<int> &levels) const {
    QStringList parts{s.cycle.first.toString(Qt::ISODate)};
    for (int level : levels)
        parts << QString::number(level);
    // An alert that cannot be remembered is still given; it may come again after a restart.
    (void)TProfileFile(memoryFile_)
        .WriteString(kMemorySection, s.tariff, parts.join(QLatin1Char(';')));
}

void TBudgetWatch::Alert(const TCycleSpending &s, int level, double spent, bool hungUp) {
    QString body =
        Shown(kBudgetLevelBody)
            .arg(s.tariff, formats_.FormatFixed(spent, 2),
                 formats_.FormatFixed(s.budget.moneyCap, 2), formats_.ShortDate(s.cycle.first),
                 formats_.ShortDate(s.cycle.next.addDays(-1)));
    if (hungUp) body += QLatin1Char('\n') + Shown(kBudgetHungUp);
    if (hooks_.notify) hooks_.notify(Shown(kBudgetLevelSummary).arg(level), body);
    if (hooks_.playFeeSound) hooks_.playFeeSound();
}

} // namespace morvane
