#pragma once

#include "base/DateTime.h"
#include "base/Dialogs.h"
#include "base/Shown.h"
#include "platform/Clock.h"
#include "session/ChargeLimits.h"
#include "session/FreeMinutes.h"
#include "session/MainWindowModel.h"
#include "session/VolumeCharge.h"
#include "tariffs/TariffFile.h"
#include "tariffs/TariffSource.h"
#include "tariffs/UnitSteps.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace morvane {

// What a step of the engine tells its caller: go on, or skip the rest of this session start or
// tick without a word.
enum class [[nodiscard]] TCostStep{Continue, SilentAbort};

// Which tariff a session is costed with, as the settings give it at the session's start.
struct TTariffChoice {
    bool manualSession = false;
    QString manualTariff; // CbxTarifMan
    // Field 2 of the connection's ConnectionSettings; nullopt when the connection is not in the
    // connection list.
    std::optional<QString> connectionTariff;
};

// The tariff name of a session: the manual tariff, or the connection's unless it is "0".
QString SessionTariffName(const TTariffChoice &choice);

inline const QString kNoTariffFileMessage = QStringLiteral(
    QT_TRANSLATE_NOOP("Morvane", "No tariff file assigned or tariff file does not exist."));
inline const QString kMissingRowMessage = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "An entry re: current time and weekday is missing in the tariff file."));
inline const QString kUnreadableEntriesMessage = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "The tariff file contains entries that are not numbers; they are ignored."));
inline const QString kFallbackRowName =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "No tariff file found"));

// Turns the time of a session into fees and charge units.
//
// Time online and unit boundaries run on the steady clock, so a change of daylight-saving time or
// a correction of the wall clock neither charges nor drops an hour; only the choice of the row
// (hour and class of day) reads the local wall clock.
//
// The flag tariffRowWarningArmed belongs to the caller: a missing tariff file or row is reported
// while it is set, and reporting clears it.
class TCostEngine {
public:
    // otherWindowOpen tells whether a window besides the main window and the settings dialog is
    // open; the missing-row message waits until none is, so nested ticks do not stack messages.
    TCostEngine(const IClock &clock, IDialogs &dialogs, TMainWindowModel &model,
                const ITariffSource &tariffs, std::function<bool()> otherWindowOpen = {});

    // Session start, in this order; stop at the first SilentAbort.
    // holidays is the calendar setting (Konfiguration/Feiertage), read with the tariff.
    TCostStep LoadSessionTariff(const TTariffChoice &choice, bool &tariffRowWarningArmed,
                                const QString &holidays = {});
    TCostStep FindTariffRow(bool &tariffRowWarningArmed);
    // startTime is the session's start on the wall clock, set back by the initiating time. The
    // free-minute counter gets the month rule applied (FreeMinutesForSession).
    void StartCosting(TDateTime startTime, TFreeMinutes &freeMinutes);

    // Every tick of a timed session, before the display reads the figures.
    TCostStep UpdateCosts(bool &tariffRowWarningArmed);

    // Session end: adds the session's minutes to the counter, up to the tariff's free minutes.
    void CountFreeMinutes(TFreeMinutes &freeMinutes) const;

    // The data volume, beside the time: after StartCosting, the counter of included kilobytes
    // gets the month rule applied; every tick the bytes moved so far, before UpdateCosts; at the
    // end the session's kilobytes are added to the counter, up to the tariff's included volume.
    void StartVolume(TFreeMinutes &includedKBUsed) {
        volume_.Start(includedKBUsed, DateOf(clock_.Now()));
    }
    void UpdateVolume(quint64 bytes) { volume_.Update(bytes); }
    void CountIncludedVolume(TFreeMinutes &includedKBUsed) const {
        volume_.CountIncluded(includedKBUsed);
    }

    // The figures as of the last start or tick.
    double ElapsedSeconds() const { return elapsedMs_ / 1000.0; }
    qint64 ElapsedMs() const { return elapsedMs_; }
    qint64 Units() const { return units_; }
    // Currency units, the one-off cost and the volume's fees included, within the tariff's
    // minimum and maximum.
    double Fees() const {
        bool capped = false;
        return limits_.Apply(fees_ + volume_.Fees(), inFreeTime_, capped);
    }
    // The fees have reached the tariff's maximum per connection.
    bool Capped() const {
        bool capped = false;
        limits_.Apply(fees_ + volume_.Fees(), inFreeTime_, capped);
        return capped;
    }
    // Until the next charge unit begins; 0 while charging by the second.
    double SecondsLeftInUnit() const;
    const QString &RowName() const { return row_.name; }
    // 1 while charging by the second (also for a row whose cycle is 0). With unit steps, the
    // length of the unit that runs.
    int CycleSeconds() const { return ByUnits() ? cycleInForce_ : 1; }
    bool ByUnits() const { return cycleInForce_ > 1; }
    // The row in force, or one of its steps, charges by units.
    bool AnyUnits() const;
    double Price() const { return row_.price; }
    int PerSeconds() const { return row_.perSeconds; }
    const QString &TariffName() const { return tariffName_; }
    int FreeMinutes() const { return freeMinutes_; }
    double OneOffFee() const { return oneOffFee_; }
    TDateTime StartTime() const { return startTime_; }

private:
    static constexpr int kFallbackRow = -1;
    static constexpr int kNoRow = -2;

    // Puts rows_[index], or the fallback row, in force.
    void UseRow(int index);
    // Fees of one charge unit of the row in force.
    double UnitFee() const;
    // A tick of a row with unit steps: the time since the last tick charged step by step.
    void ChargeSteps();
    // The rate in force at an elapsed time and when the next step begins (or the end of time).
    struct TRate {
        double price;
        int perSeconds;
        int cycleSeconds;
    };
    TRate RateAt(qint64 elapsedMs, qint64 &nextStepMs) const;
    qint64 ElapsedNow() const;
    bool OtherWindowOpen() const;
    void ShowError(const QString &text);

    const IClock &clock_;
    IDialogs &dialogs_;
    TMainWindowModel &model_;
    const ITariffSource &tariffs_;
    std::function<bool()> otherWindowOpen_;

    // The session's tariff, read once at its start.
    QString tariffName_;
    std::vector<TariffRow> rows_;
    std::vector<std::vector<TUnitStep>> steps_; // of each row; mostly empty
    int freeMinutes_ = 0;
    double oneOffFee_ = 0;
    bool manualSession_ = false;
    THolidayCalendar holidays_;
    QString holidayError_; // the calendar's last error reported, so it is reported once
    TVolumeCharge volume_;

    TariffRow row_;         // the row in force
    const std::vector<TUnitStep> *rowSteps_ = nullptr; // its steps; none for the fallback row
    int cycleInForce_ = 1;  // the unit length of the row or its step in force
    int rowIndex_ = kNoRow; // which of rows_, or kFallbackRow
    bool messageOpen_ = false;
    // The class of the day the clock showed last: looked up again when the day changes.
    QDate classDate_;
    int classOfDay_ = 0;

    TDateTime startTime_ = 0;
    qint64 startSteadyMs_ = 0;
    qint64 offsetMs_ = 0; // the initiating time: how long before the steady start the session began
    qint64 elapsedMs_ = 0;
    qint64 previousElapsedMs_ = 0;
    double fees_ = 0;
    TChargeLimits limits_;
    bool inFreeTime_ = false; // free of the minimum charge
    qint64 units_ = 0;
    // Elapsed time at which the next unit begins; nullopt while no unit runs (charging by the
    // second or by the fallback row), so that a change to a unit row starts its first unit then.
    std::optional<qint64> nextUnitBoundaryMs_;
    bool unitCharged_ = false; // a unit row has charged a unit in this session
    bool hasFreeTime_ = false;
    qint64 freeTimeEndMs_ = 0;
};

} // namespace morvane
