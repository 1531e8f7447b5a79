#include "session/CostEngine.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

TariffRow FallbackRow() {
    TariffRow row;
    row.name = kFallbackRowName;
    row.price = 0;
    row.perSeconds = 1;
    row.cycleSeconds = 1;
    return row;
}

} // namespace

QString SessionTariffName(const TTariffChoice &choice) {
    if (choice.manualSession) return choice.manualTariff;
    if (choice.connectionTariff && *choice.connectionTariff != QLatin1String("0"))
        return *choice.connectionTariff;
    return {};
}

TCostEngine::TCostEngine(const IClock &clock, IDialogs &dialogs, TMainWindowModel &model,
                         const ITariffSource &tariffs, std::function<bool()> otherWindowOpen)
    : clock_(clock), dialogs_(dialogs), model_(model), tariffs_(tariffs),
      otherWindowOpen_(std::move(otherWindowOpen)), row_(FallbackRow()) {}

bool TCostEngine::OtherWindowOpen() const {
    return messageOpen_ || (otherWindowOpen_ && otherWindowOpen_());
}

void TCostEngine::ShowError(const QString &text) {
    // Ticks go on while the box is open; they must not open a second one.
    messageOpen_ = true;
    dialogs_.Error(text);
    messageOpen_ = false;
}

TCostStep TCostEngine::LoadSessionTariff(const TTariffChoice &choice, bool &tariffRowWarningArmed,
                                         const QString &holidays) {
    manualSession_ = choice.manualSession;
    tariffName_ = SessionTariffName(choice);
    std::optional<TTariffFile> file;
    if (!tariffName_.isEmpty()) file = tariffs_.ReadTariff(tariffName_);

    if (!file && manualSession_) {
        if (tariffRowWarningArmed) {
            tariffRowWarningArmed = false; // cleared first: a nested tick must not repeat it
            ShowError(kNoTariffFileMessage);
        }
        model_.BtnStartStopDown = false;
        return TCostStep::SilentAbort;
    }

    // Rows and values that cannot be evaluated (a hand-edited file) are left out and reported
    // once here, at the start, rather than on every tick. A row quoting its price for 0 seconds
    // has no rate and counts among them.
    bool unreadable = false;
    rows_.clear();
    steps_.clear();
    limits_ = {};
    freeMinutes_ = 0;
    oneOffFee_ = 0;
    if (file) {
        rows_.reserve(file->rows.size());
        for (const TTariffLine &line : file->rows) {
            auto row = ParseTariffRow(line.value);
            if (!row || row->perSeconds <= 0) {
                unreadable = true;
                continue;
            }
            rows_.push_back(std::move(*row));
            auto steps = ParseUnitSteps(UnitStepsOf(*file, line.key));
            if (!steps) unreadable = true;
            steps_.push_back(steps ? std::move(*steps) : std::vector<TUnitStep>{});
        }
        bool limitsReadable = true;
        limits_ = ChargeLimitsOf(*file, limitsReadable);
        unreadable = unreadable || !limitsReadable;
        freeMinutes_ = file->freeMinutes;
        if (const auto cost = ParseTariffDecimal(file->oneOffCost))
            oneOffFee_ = *cost / 100.0;
        else
            unreadable = true;
    }
    const std::optional<TVolumeRates> volume =
        file ? ReadVolumeRates(file->volume) : TVolumeRates{};
    if (!volume) unreadable = true;
    volume_.Load(volume.value_or(TVolumeRates{}));
    rowIndex_ = kNoRow;
    classDate_ = QDate();
    auto calendar = tariffs_.ReadHolidays(holidays);
    holidays_ = calendar ? std::move(calendar).value() : THolidayCalendar{};
    if (!calendar && calendar.error() != holidayError_ && tariffRowWarningArmed &&
        !OtherWindowOpen()) {
        holidayError_ = calendar.error();
        ShowError(holidayError_);
    }
    if (unreadable && tariffRowWarningArmed && !OtherWindowOpen())
        ShowError(kUnreadableEntriesMessage);
    return TCostStep::Continue;
}

void TCostEngine::UseRow(int index) {
    if (index == rowIndex_) return;
    rowIndex_ = index;
    row_ = index >= 0 ? rows_[static_cast<size_t>(index)] : FallbackRow();
    rowSteps_ = index >= 0 ? &steps_[static_cast<size_t>(index)] : nullptr;
    if (rowSteps_ && rowSteps_->empty()) rowSteps_ = nullptr;
    cycleInForce_ = row_.cycleSeconds;
    model_.LblTarifHint = tariffName_ + QLatin1Char('\r') + row_.name;
}

TCostStep TCostEngine::FindTariffRow(bool &tariffRowWarningArmed) {
    const TDateTime now = clock_.Now();
    const int hour = TimeOf(now).hour();
    // Holidays are looked up once a day: a session over midnight changes its class there.
    if (const QDate today = DateOf(now); today != classDate_) {
        classDate_ = today;
        classOfDay_ = DayClassOf(now, holidays_);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].AppliesAt(hour, classOfDay_)) {
            UseRow(static_cast<int>(i));
            return TCostStep::Continue;
        }
    }
    if (tariffRowWarningArmed && !OtherWindowOpen()) {
        tariffRowWarningArmed = false;
        ShowError(kMissingRowMessage);
        if (!manualSession_) return TCostStep::SilentAbort;
    }
    UseRow(kFallbackRow);
    return TCostStep::Continue;
}

double TCostEngine::UnitFee() const {
    return row_.cycleSeconds * row_.price / row_.perSeconds / 100.0;
}

qint64 TCostEngine::ElapsedNow() const { return offsetMs_ + (clock_.SteadyMs() - startSteadyMs_); }

void TCostEngine::StartCosting(TDateTime startTime, TFreeMinutes &freeMinutes) {
    const TDateTime now = clock_.Now();
    freeMinutes = FreeMinutesForSession(freeMinutes, DateOf(now));

    startTime_ = startTime;
    startSteadyMs_ = clock_.SteadyMs();
    // The start lies before now by the connection's initiating time; from here on only the
    // steady clock counts.
    offsetMs_ = std::max<qint64>(0, std::llround((now - startTime) * kSecondsPerDay * 1000.0));
    elapsedMs_ = offsetMs_;
    previousElapsedMs_ = 0;
    fees_ = oneOffFee_;
    units_ = 1;

    const qint64 left = static_cast<qint64>(freeMinutes_) - freeMinutes.used;
    hasFreeTime_ = left > 0;
    freeTimeEndMs_ = hasFreeTime_ ? left * 60'000 : 0;

    if (ByUnits()) {
        nextUnitBoundaryMs_ = static_cast<qint64>(row_.cycleSeconds) * 1000;
        fees_ = UnitFee() + oneOffFee_; // the first unit is charged at once
        unitCharged_ = true;
    } else {
        nextUnitBoundaryMs_.reset();
        unitCharged_ = false;
    }
    if (hasFreeTime_) fees_ = oneOffFee_;
    inFreeTime_ = hasFreeTime_;
}

TCostStep TCostEngine::UpdateCosts(bool &tariffRowWarningArmed) {
    if (FindTariffRow(tariffRowWarningArmed) == TCostStep::SilentAbort)
        return TCostStep::SilentAbort;

    elapsedMs_ = ElapsedNow();
    if (rowSteps_) {
        // Inside a unit already paid for nothing is charged; most ticks end here.
        if (!nextUnitBoundaryMs_ || elapsedMs_ >= *nextUnitBoundaryMs_) ChargeSteps();
    } else if (!ByUnits()) {
        fees_ += (elapsedMs_ - previousElapsedMs_) / 1000.0 * row_.price / row_.perSeconds / 100.0;
        nextUnitBoundaryMs_.reset();
    } else {
        const qint64 cycleMs = static_cast<qint64>(row_.cycleSeconds) * 1000;
        if (!nextUnitBoundaryMs_) {
            // A unit row follows charging by the second: its first unit begins now. The unit
            // counted at the start of a session that began by the second becomes this one.
            if (unitCharged_) ++units_;
            unitCharged_ = true;
            nextUnitBoundaryMs_ = elapsedMs_ + cycleMs;
            fees_ += UnitFee();
        } else if (elapsedMs_ >= *nextUnitBoundaryMs_) {
            // Each unit is charged in full at its beginning; after a pause of the timer all units
            // missed are caught up at once.
            const qint64 begun = (elapsedMs_ - *nextUnitBoundaryMs_) / cycleMs + 1;
            units_ += begun;
            *nextUnitBoundaryMs_ += begun * cycleMs;
            fees_ += static_cast<double>(begun) * UnitFee();
        }
    }
    // Units go on being counted during free time; fees grow only after it.
    const bool inFreeTime = hasFreeTime_ && elapsedMs_ <= freeTimeEndMs_;
    if (inFreeTime) fees_ = oneOffFee_;
    inFreeTime_ = inFreeTime;
    previousElapsedMs_ = elapsedMs_;
    return TCostStep::Continue;
}

void TCostEngine::CountFreeMinutes(TFreeMinutes &freeMinutes) const {
    if (freeMinutes_ <= 0) return;
    // To the nearest minute, halves to the even one, and one minute more.
    const auto minutes = static_cast<qint64>(std::nearbyint(ElapsedNow() / 60'000.0)) + 1;
    const qint64 used = std::min<qint64>(freeMinutes.used + minutes, freeMinutes_);
    freeMinutes.used = static_cast<int>(used);
}

double TCostEngine::SecondsLeftInUnit() const {
    if (!ByUnits() || !nextUnitBoundaryMs_) return 0;
    return (*nextUnitBoundaryMs_ - elapsedMs_) / 1000.0;
}

} // namespace morvane
