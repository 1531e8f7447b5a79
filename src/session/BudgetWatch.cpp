#include "session/BudgetWatch.h"

#include "base/Shown.h"
#include "platform/Clock.h"
#include "platform/ProfileFile.h"
#include "platform/VolumeText.h"
#include "session/BackgroundTasks.h"
#include "tariffs/Global.h"

#include <QDir>

#include <atomic>
#include <cmath>

namespace morvane {

namespace {
const QString kMemorySection = QStringLiteral("Warnungen");
const QString kDataMemorySection = QStringLiteral("WarnungenDaten");
constexpr double kBytesPerMb = 1024.0 * 1024.0;

// The highest level reached and not yet given; -1 for none.
int Reached(const QList<int> &levels, int percent, const QList<int> &given) {
    int reached = -1;
    for (int level : levels)
        if (level <= percent && !given.contains(level)) reached = level;
    return reached;
}

int DataPercent(quint64 bytes, int capMb) {
    return capMb > 0 ? CyclePercent(double(bytes), double(capMb) * kBytesPerMb) : 0;
}
} // namespace

// What one read works on, apart from the watch: the thread fills spendings and nothing else.
struct TBudgetWatch::TRead {
    QList<TCycleSpending> spendings;
    QList<TLogExtent> logs;
    std::atomic<bool> cancelled{false};
};

TBudgetWatch::TBudgetWatch(const TTariffCatalogue &tariffs, const IClock &clock,
                           const TFormatSettings &formats, QString memoryFile,
                           IBackgroundTasks *tasks)
    : tariffs_(tariffs), clock_(clock), formats_(formats), memoryFile_(std::move(memoryFile)),
      tasks_(tasks) {}

TBudgetWatch::~TBudgetWatch() {
    // A read under way stops at its next piece; its end finds the watch gone.
    if (read_) read_->cancelled = true;
}

QList<TCycleSpending> TBudgetWatch::BudgetsToday() const {
    const QDate today = DateOf(clock_.Now());
    QList<TCycleSpending> spendings;
    QStringList names = tariffs_.ListTariffs();
    names.removeDuplicates();
    for (const QString &name : names) {
        const auto tariff = tariffs_.ReadTariff(name);
        if (tariff && tariff->budget && tariff->budget->HasCap())
            spendings.append(NewCycleSpending(name, *tariff->budget, today));
    }
    return spendings;
}

void TBudgetWatch::ReadLogs() {
    if (read_) {
        // The logs changed since that read began: it stops, and a new one follows its end.
        read_->cancelled = true;
        readAgain_ = true;
        return;
    }
    StartRead();
}

void TBudgetWatch::StartRead() {
    auto read = std::make_shared<TRead>();
    read->spendings = BudgetsToday();
    // The logs' ends now, in the same turn as the sessions' ends that the watch is told of.
    read->logs = LogExtentsIn(tariffs_.Folder().Folder());
    read_ = read;
    readAgain_ = false;
    endedDuringRead_.clear();
    if (!tasks_) {
        AddLogFiles(read->logs, read->spendings);
        ReadDone(read);
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    tasks_->Run([read] { AddLogFiles(read->logs, read->spendings, &read->cancelled); },
                [this, alive, read] {
                    if (alive.lock()) ReadDone(read);
                });
}

void TBudgetWatch::ReadDone(const std::shared_ptr<TRead> &read) {
    if (read != read_) return;
    read_.reset();
    if (readAgain_) {
        StartRead();
        return;
    }
    QList<TCycleSpending> spendings = std::move(read->spendings);
    const QDate today = DateOf(clock_.Now());
    for (TCycleSpending &s : spendings)
        (void)RollOver(s, today);
    // Sessions that ended during the read are in no log the read saw.
    for (const TEnded &e : std::as_const(endedDuringRead_))
        for (TCycleSpending &s : spendings)
            if (s.tariff.compare(e.tariff, Qt::CaseInsensitive) == 0)
                AddSession(s, e.day, e.cents, e.bytes);
    endedDuringRead_.clear();
    TakeSpendings(std::move(spendings));
    if (hooks_.logsRead) hooks_.logsRead();
}

void TBudgetWatch::TakeSpendings(QList<TCycleSpending> spendings) {
    toolTipCents_ = -1;
    spendings_ = std::move(spendings);
    logsRead_ = true;
    session_ = IndexOf(sessionTariff_);
    given_ = session_ >= 0 ? GivenLevels(spendings_[session_], Cap::Money) : QList<int>{};
    givenData_ = session_ >= 0 ? GivenLevels(spendings_[session_], Cap::Data) : QList<int>{};
}

void TBudgetWatch::SessionStarted(const QString &tariff) {
    sessionTariff_ = tariff;
    sessionDay_ = DateOf(clock_.Now());
    sessionFees_ = 0;
    sessionBytes_ = 0;
    toolTipCents_ = -1;
    hungUp_ = false;
    session_ = -1;
    given_.clear();
    givenData_.clear();
    if (!logsRead_) return; // the first read picks the session up
    const auto file = tariffs_.ReadTariff(tariff);
    const std::optional<TBudget> budget =
        file && file->budget && file->budget->HasCap() ? file->budget : std::nullopt;
    const int index = IndexOf(tariff);
    const bool same = index >= 0 && budget && budget->cycleDay == spendings_[index].budget.cycleDay;
    if (same) {
        spendings_[index].budget = *budget;
    } else if (budget || index >= 0) {
        ReadLogs(); // a budget added, removed or moved to another first day: its end takes over
        return;
    }
    session_ = IndexOf(tariff);
    if (session_ >= 0) {
        (void)RollOver(spendings_[session_], sessionDay_);
        given_ = GivenLevels(spendings_[session_], Cap::Money);
        givenData_ = GivenLevels(spendings_[session_], Cap::Data);
    }
}

void TBudgetWatch::Tick(double fees, std::optional<quint64> bytes, QString &toolTip) {
    sessionFees_ = fees;
    sessionBytes_ = bytes.value_or(0);
    if (session_ < 0) return;
    if (!spendings_[session_].cycle.Contains(DateOf(clock_.Now()))) {
        // A new cycle began during the session: it starts with nothing logged. Set back before
        // its cycle, the clock leaves the counting to a read of the logs.
        if (!RollOver(spendings_[session_], DateOf(clock_.Now()))) {
            session_ = -1;
            ReadLogs();
            return;
        }
        given_ = GivenLevels(spendings_[session_], Cap::Money);
        givenData_ = GivenLevels(spendings_[session_], Cap::Data);
        toolTipCents_ = -1;
    }
    const TCycleSpending &s = spendings_[session_];
    const double spent = RunningFees(session_);
    const int percent = CyclePercent(spent, s.budget.moneyCap);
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
    const int dataPercent = DataPercent(RunningBytes(session_), s.budget.dataCapMb);

    // Each cap gives its own levels; those below the highest one reached go with it.
    const int reached = Reached(s.budget.levels, percent, given_);
    const int dataReached = Reached(s.budget.levels, dataPercent, givenData_);
    const bool hangUp = s.budget.hangUp && (percent >= 100 || dataPercent >= 100) && !hungUp_;
    if (reached >= 0) {
        for (int level : s.budget.levels)
            if (level <= reached && !given_.contains(level)) given_.append(level);
        RememberLevels(s, Cap::Money, given_);
    }
    if (dataReached >= 0) {
        for (int level : s.budget.levels)
            if (level <= dataReached && !givenData_.contains(level)) givenData_.append(level);
        RememberLevels(s, Cap::Data, givenData_);
    }
    // The hang-up is told with the cap that caused it; the money cap's when both are reached.
    const bool moneyHangsUp = hangUp && percent >= 100;
    const bool dataHangsUp = hangUp && !moneyHangsUp;
    const bool moneyAlert = reached >= 0 || moneyHangsUp;
    if (moneyAlert) Alert(s, reached >= 0 ? reached : percent, spent, moneyHangsUp);
    // One sound for the tick, though both caps may be told.
    if (dataReached >= 0 || dataHangsUp)
        AlertData(s, dataReached >= 0 ? dataReached : dataPercent, RunningBytes(session_),
                  dataHangsUp, !moneyAlert);
    if (hangUp) {
        hungUp_ = true;
        if (hooks_.hangUp) hooks_.hangUp();
    }
}

void TBudgetWatch::SessionEnded(double fees, std::optional<quint64> bytes) {
    const qint64 cents = std::llround(fees * 100);
    const quint64 volume = bytes.value_or(0);
    // The log dates a session by its start, in the cycle of that day.
    if (session_ >= 0) AddSession(spendings_[session_], sessionDay_, cents, volume);
    // A read under way sees no log as it is now: the session is added to what it finds.
    if (read_ && !sessionTariff_.isEmpty())
        endedDuringRead_.append({sessionTariff_, sessionDay_, cents, volume});
    session_ = -1;
    sessionTariff_.clear();
    sessionFees_ = 0;
    sessionBytes_ = 0;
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

quint64 TBudgetWatch::RunningBytes(int index) const {
    const quint64 logged = spendings_[index].loggedBytes;
    return index == session_ ? logged + sessionBytes_ : logged;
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

std::optional<quint64> TBudgetWatch::CycleBytes(const QString &tariff) const {
    const int i = IndexOf(tariff);
    if (i < 0 || spendings_[i].budget.dataCapMb <= 0) return std::nullopt;
    return RunningBytes(i);
}

QList<int> TBudgetWatch::GivenLevels(const TCycleSpending &s, Cap cap) const {
    const TProfileFile memory(memoryFile_);
    const QString value = memory.ReadString(cap == Cap::Money ? kMemorySection : kDataMemorySection,
                                            s.tariff, QString());
    QStringList parts = value.split(QLatin1Char(';'));
    if (parts.isEmpty() || QDate::fromString(parts.takeFirst(), Qt::ISODate) != s.cycle.first)
        return {};
    QList<int> levels;
    for (const QString &p : parts)
        if (const auto level = ParseTariffInteger(p)) levels << *level;
    return levels;
}

void TBudgetWatch::RememberLevels(const TCycleSpending &s, Cap cap,
                                  const QList<int> &levels) const {
    QStringList parts{s.cycle.first.toString(Qt::ISODate)};
    for (int level : levels)
        parts << QString::number(level);
    // An alert that cannot be remembered is still given; it may come again after a restart.
    (void)TProfileFile(memoryFile_)
        .WriteString(cap == Cap::Money ? kMemorySection : kDataMemorySection, s.tariff,
                     parts.join(QLatin1Char(';')));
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

void TBudgetWatch::AlertData(const TCycleSpending &s, int level, quint64 used, bool hungUp,
                             bool sound) {
    const QChar point = formats_.decimalSeparator;
    QString body =
        Shown(kBudgetDataLevelBody)
            .arg(s.tariff, VolumeText(used, point),
                 VolumeText(quint64(s.budget.dataCapMb) * 1024 * 1024, point),
                 formats_.ShortDate(s.cycle.first), formats_.ShortDate(s.cycle.next.addDays(-1)));
    if (hungUp) body += QLatin1Char('\n') + Shown(kBudgetDataHungUp);
    if (hooks_.notify) hooks_.notify(Shown(kBudgetDataLevelSummary).arg(level), body);
    if (sound && hooks_.playFeeSound) hooks_.playFeeSound();
}

} // namespace morvane
