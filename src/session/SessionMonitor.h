#pragma once

#include "dialup/DialupService.h"
#include "log/SessionLog.h"
#include "platform/RegionalFormats.h"
#include "session/CostEngine.h"
#include "session/Display.h"
#include "session/MainWindowModel.h"
#include "session/SessionState.h"
#include "session/SessionTraffic.h"
#include "settings/ConnectionSettings.h"

#include <QString>

#include <functional>
#include <optional>

namespace morvane {

class IClock;
class IDialogs;
class TSettings;

// What the monitor asks of the main window and of the parts around it. Unset hooks do nothing.
struct TSessionHooks {
    // Hide or restore the main window (the "Mi&nimize" item).
    std::function<void()> MnuMinimierenClick;
    // Open the settings dialog; fromStartStop opens it on its "General" page.
    std::function<void(bool fromStartStop)> MnuKonfigurierenClick;
    // Close the main window (after autoClosing is set, without the exit question).
    std::function<void()> CloseMainWindow;
    // Start the connection's programs of a phase: 0 when dialing, 1 after login.
    std::function<void(int phase)> launchPhasePrograms;
    // Close the programs flagged to close after the disconnect.
    std::function<void()> CloseLaunchedPrograms;
    // Stop the automatic hang-up's timer.
    std::function<void()> StopHangUpTimer;
    // Whether the connection of that phonebook entry can be redialed now; unset, it cannot.
    std::function<bool(const QString &entryName)> CanRedial;
    // The redial of the entry whose dial failed, when auto redial is on; true when the dial was
    // made again.
    std::function<bool(const QString &errorText, const QString &entryName)> Redial;
    // The budget of the session's tariff: a session began with that tariff, a tick's fees (with
    // the tooltip just made, to add to), the session ended with its fees.
    std::function<void(const QString &tariff)> budgetSessionStarted;
    std::function<void(double fees, QString &toolTip)> budgetTick;
    std::function<void(double fees)> budgetSessionEnded;
};

// Who clicked the start/stop action.
enum class TStartStopSender { Button, Menu };

// Decides when a session begins and ends: once per tick it polls the dial-up service, or, while a
// session is timed, brings costs and display up to date and checks that the connection stands.
// Sessions can also be started and stopped by hand.
class TSessionMonitor {
public:
    // How often the running figures go to the tail file: a crash loses at most this much.
    static constexpr qint64 kTailRefreshMs = 60'000;

    TSessionMonitor(TMainWindowModel &model, SessionState &session, IDialupService &dialup,
                    TCostEngine &costs, TDisplay &display, TSessionLog &log, TSettings &settings,
                    TConnectionList &connections, IDialogs &dialogs, const IClock &clock,
                    const TFormatSettings &formats, TSessionHooks hooks = {});

    // Hooks may be set after construction, once the main window exists.
    TSessionHooks &hooks() { return hooks_; }

    // A missing tariff file or row is reported once after the program dials or a manual session
    // starts; the dialer sets it too.
    bool tariffRowWarningArmed = false;

    // The tick's session part (the main window first puts a minimized window back).
    void Timer1Timer();
    // True when a seen connection is connected; runs the first-sight, login, dial-error and
    // disconnect actions on the way.
    bool PollConnections();
    // Starts a session when none is timed, ends it otherwise. SilentAbort when a start was
    // abandoned.
    TCostStep ToggleSession();
    // The start/stop button (already toggled by the click) or the "&Start manually" item.
    void BtnStartStopClick(TStartStopSender sender);
    // The session's connection reported an error code.
    void DialError(quint32 code, const TRasConnection &record);
    // Hangs up the session's connection (before one is seen, the first listed).
    void hangUp();

    // What the timed session's connection moved.
    const TSessionTraffic &traffic() const { return traffic_; }

private:
    void FirstSight(const TRasConnection &record);
    // A connection other than the session's failed: it alone is hung up.
    void OtherDialError(quint32 code, TRasHandle handle);
    // The connection hangUp acts on: 0 when there is none.
    TRasHandle SessionConnection(const QList<TRasConnection> &records) const;
    // Hangs up that connection (0: none), then, outside a redial, closes the flagged programs.
    void HangUpConnection(TRasHandle handle);
    void Disconnected();
    void PlayAlert(TAlertEvent event);
    const TConnectionEntry *FindConnection(const QString &name) const;
    TFreeMinutes FreeMinutes() const;
    void StoreFreeMinutes(const TFreeMinutes &minutes);
    void ResetDisplays();

    TMainWindowModel &model_;
    SessionState &session_;
    IDialupService &dialup_;
    TCostEngine &costs_;
    TDisplay &display_;
    TSessionLog &log_;
    TSettings &settings_;
    TConnectionList &connections_;
    IDialogs &dialogs_;
    const IClock &clock_;
    const TFormatSettings &formats_;
    TSessionHooks hooks_;
    // The connection first seen while connectionPending is set; other connections are watched
    // for failures only.
    TRasHandle sessionHandle_ = 0;
    // A session start is waiting for its tariff steps (which may show a message).
    bool startInProgress_ = false;
    // Steady time of the last write of the running session's tail file.
    qint64 tailWrittenMs_ = 0;
    // The connection that came online last: the one a detected session counts.
    TRasHandle onlineHandle_ = 0;
    TSessionTraffic traffic_{dialup_};
};

// What the log writer reads of the running session: the monitor's state, the cost engine's tariff
// and row, and the setting that asks a name for manual sessions.
class TSessionLogSource final : public ILogSessionSource {
public:
    TSessionLogSource(SessionState &session, const TCostEngine &costs, const TSettings &settings)
        : session_(session), costs_(costs), settings_(settings) {}

    // The connection name prompt; unset, the name stays as it is.
    std::function<std::optional<QString>(const QString &initial)> queryName;

    bool Timing() const override { return session_.timing; }
    bool ManualSession() const override { return session_.manualSession; }
    TDateTime StartTime() const override { return session_.startTime; }
    QString ActiveConnectionName() const override { return session_.activeConnectionName; }
    void SetActiveConnectionName(const QString &name) override {
        session_.activeConnectionName = name;
    }
    QString TariffName() const override { return costs_.TariffName(); }
    QString RowName() const override { return costs_.RowName(); }
    bool NameManuell() const override;
    std::optional<QString> QueryConnectionName(const QString &initial) override {
        return queryName ? queryName(initial) : std::optional<QString>(initial);
    }
    // What the session moved (the monitor's counts); unset, sessions have no volume.
    std::function<std::optional<TRecordVolume>()> volume;
    std::optional<TRecordVolume> Volume() const override {
        return volume ? volume() : std::nullopt;
    }

private:
    SessionState &session_;
    const TCostEngine &costs_;
    const TSettings &settings_;
};

} // namespace morvane
