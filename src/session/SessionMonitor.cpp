#include "session/SessionMonitor.h"

#include "base/Dialogs.h"
#include "base/Shown.h"
#include "log/LogFile.h"
#include "platform/Clock.h"
#include "session/AlertSettings.h"
#include "session/CostFigures.h"
#include "settings/Settings.h"

#include <algorithm>

namespace morvane {

namespace {
const QString kProductName = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Morvane Pro"));
const QString kConnecting = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Connecting..."));
const QString kStartManually = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Start manually"));
const QString kStopManually = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Stop manually"));
const QString kMnuStart = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "&Start manually"));
const QString kMnuStop = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "&Stop manually"));
const QString kNoManualTariff = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "You must first assign a tariff for manual connections in Settings/General."));
const QString kAutoHangCaption =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Disconnect &automatically"));
} // namespace

bool TSessionLogSource::NameManuell() const { return settings_.ChkRequestName(); }

TSessionMonitor::TSessionMonitor(TMainWindowModel &model, SessionState &session,
                                 IDialupService &dialup, TCostEngine &costs, TDisplay &display,
                                 TSessionLog &log, TSettings &settings,
                                 TConnectionList &connections, IDialogs &dialogs,
                                 const IClock &clock, const TFormatSettings &formats,
                                 TSessionHooks hooks)
    : model_(model), session_(session), dialup_(dialup), costs_(costs), display_(display),
      log_(log), settings_(settings), connections_(connections), dialogs_(dialogs), clock_(clock),
      formats_(formats), hooks_(std::move(hooks)) {}

void TSessionMonitor::PlayAlert(TAlertEvent event) {
    display_.PlayAlertSound(event, AlertSettingsOf(settings_));
}

// The tick runs every 988 ms for as long as the program runs, mostly in the tray on battery, so
// it must stay nearly free. What it does, and all it may do:
//  - idle: one poll of the dial-up service (NetworkManager: the cached list, no bus call; the
//    simulated service: one stat of its state file per poll, read only when it changed);
//  - in a session: one reading of the connection's byte counters (NetworkManager: the values its
//    PropertiesChanged delivered, no bus call; the simulated service: the poll's read of the
//    file); the cost engine reads the clock once (the zone's offset is kept until its
//    next transition, the zone looked up once a minute) and advances fees and units; the display
//    formats the time labels and the tooltip (the texts of units and fees, and the fee threshold,
//    are kept until they change), and with the caption option writes the focused window's
//    caption only when the figures changed (the X11 shell keeps the focus and the caption from
//    events, read in one go here: one read and one write, nothing waited for, nothing woken
//    between ticks); then the same poll as idle;
//  - the model's Changed() lets the window set only the labels whose text changed and place only
//    those (sized by the pattern of their digits, measured once), and the tray icon send only a
//    changed tooltip. Tray pictures are drawn once; the animation swaps them twice a second.
// Sound output is opened when a session starts, not at its first alert. The main form keeps the
// timer on the half-second grid where the animation fires, so the two share their wake-ups.
// Nothing here reads the log, a settings file or a tariff file; a session start and end do.
void TSessionMonitor::Timer1Timer() {
    if (session_.timing) {
        if (!model_.trayAnimate) {
            model_.trayImages = TrayImages::Run;
            model_.trayAnimate = true;
        }
        const bool noVolume = traffic_.Update();
        if (traffic_.HasCounters()) costs_.UpdateVolume(traffic_.Received() + traffic_.Sent());
        if (costs_.UpdateCosts(tariffRowWarningArmed) == TCostStep::SilentAbort) {
            model_.Commit();
            return;
        }
        TDisplayFigures figures = DisplayFiguresOf(costs_);
        if (traffic_.HasCounters()) figures.volumeBytes = traffic_.Received() + traffic_.Sent();
        display_.UpdateDisplay(figures, AlertSettingsOf(settings_), session_.feeAlertGiven);
        if (hooks_.budgetTick) hooks_.budgetTick(figures.fees, model_.trayToolTip);
        model_.Commit();
        // Said once, after the figures are up: ticks go on while the box is open.
        if (noVolume) dialogs_.Information(kVolumeUnavailableMessage);
        if (const qint64 now = clock_.SteadyMs(); now - tailWrittenMs_ >= kTailRefreshMs) {
            tailWrittenMs_ = now;
            log_.RefreshTail();
        }
        // A tick inside a dialog of the poll (the dial-error box) may have ended the session.
        if (!session_.manualSession && !PollConnections() && session_.timing) {
            (void)ToggleSession();
            model_.Commit();
            if (settings_.ChkBeenden()) {
                session_.autoClosing = true;
                if (hooks_.CloseMainWindow) hooks_.CloseMainWindow();
            }
        }
    } else if (settings_.ChkAutomatik() && PollConnections() && !session_.timing) {
        (void)ToggleSession();
    }
    model_.Commit();
}

void TSessionMonitor::ResetDisplays() {
    model_.LblBetrag = formats_.FormatFixed(0.0, 2);
    model_.LblEinheiten = QStringLiteral("0");
    model_.LblZeit = TLogFile::FormatDuration(0, true, formats_.timeSeparator);
    model_.LblCountDown = TLogFile::FormatDuration(0, false, formats_.timeSeparator);
}

void TSessionMonitor::FirstSight(const TRasConnection &record) {
    session_.connectionPending = true;
    sessionHandle_ = record.handle;
    session_.activeConnectionName = record.entryName;
    // The state is shown before the programs start, so nothing they do can come before it.
    model_.LblMorvane = kConnecting;
    model_.trayToolTip = kConnecting;
    model_.trayImages = TrayImages::Conn;
    model_.trayAnimate = true;
    ResetDisplays();
    model_.Commit();
    if (!session_.redialActive && hooks_.launchPhasePrograms) hooks_.launchPhasePrograms(0);
}

bool TSessionMonitor::PollConnections() {
    bool result = false;
    const QList<TRasConnection> records = dialup_.RasEnumConnections();
    for (const TRasConnection &record : records) {
        // Once a connection is seen, the session follows it alone: another one (of another
        // dialer) neither starts nor ends it.
        const bool own = !session_.connectionPending || record.handle == sessionHandle_;
        const TRasConnStatus status = dialup_.RasGetConnectStatus(record.handle);
        if (IsRasError(status.error)) {
            if (!own) {
                OtherDialError(status.error, record.handle);
                continue;
            }
            DialError(status.error, record);
            return result;
        }
        if (!own) continue;
        if (status.connected && session_.connectionPending) {
            if (!session_.online) {
                session_.online = true;
                session_.disconnectSoundArmed = true;
                session_.redialActive = false;
                if (hooks_.launchPhasePrograms) hooks_.launchPhasePrograms(1);
                PlayAlert(TAlertEvent::Login);
            }
            result = true;
            onlineHandle_ = record.handle;
            model_.LblMorvane = kProductName;
        } else {
            session_.online = false;
            if (!session_.connectionPending) FirstSight(record);
        }
    }

    // The session's connection has gone while others stand: it is disconnected all the same.
    const bool sessionListed =
        !session_.connectionPending ||
        std::any_of(records.begin(), records.end(),
                    [this](const TRasConnection &r) { return r.handle == sessionHandle_; });
    if (!records.isEmpty() && sessionListed) {
        if (settings_.ChkAutoMaxMin() && model_.hiddenToTray && model_.BtnStartStopEnabled &&
            hooks_.MnuMinimierenClick)
            hooks_.MnuMinimierenClick();
        model_.MnuManuellStartenEnabled = false;
        model_.BtnStartStopHint.clear();
        model_.LblMorvaneRed = true;
        model_.BtnStartStopEnabled = false;
        if (model_.dialMenu == DialMenu::Connect) {
            model_.dialMenu = DialMenu::Disconnect;
            model_.MnuAutoHangVisible = true;
        }
    } else if (model_.LblMorvaneRed && !session_.manualSession) {
        Disconnected();
    }
    model_.Commit();
    return result;
}

void TSessionMonitor::Disconnected() {
    model_.LblMorvane = kProductName;
    model_.trayAnimate = false;
    model_.trayToolTip = kProductName;
    model_.MnuManuellStartenCaption = kMnuStart;
    model_.LblMorvaneRed = false;
    model_.BtnStartStopEnabled = true;
    model_.MnuManuellStartenEnabled = true;
    model_.MnuAutoHangVisible = false;
    model_.MnuAutoHangChecked = false;
    model_.MnuAutoHangCaption = kAutoHangCaption;
    if (hooks_.StopHangUpTimer) hooks_.StopHangUpTimer();
    model_.BtnStartStopHint = kStartManually;
    if (settings_.ChkAutoMaxMin() && !model_.hiddenToTray && hooks_.MnuMinimierenClick)
        hooks_.MnuMinimierenClick();
    if (model_.dialMenu == DialMenu::Disconnect) model_.dialMenu = DialMenu::Connect;
    model_.Commit();
    hangUp();
    if (session_.disconnectSoundArmed) {
        session_.disconnectSoundArmed = false;
        PlayAlert(TAlertEvent::Disconnect);
    }
    session_.connectionPending = false;
    sessionHandle_ = 0;
}

void TSessionMonitor::DialError(quint32 code, const TRasConnection &record) {
    const QString text = dialup_.RasGetErrorString(code);
    // The entry that failed is redialed, whoever dialed it. One the program cannot dial, or a
    // failure while a redial window is open already, gets the error message in the window's
    // place, whatever "Show error messages" says: the failure is never passed over in silence.
    const bool redial = settings_.ChkRedial() && hooks_.Redial;
    if (redial && hooks_.CanRedial && hooks_.CanRedial(record.entryName)) {
        session_.redialActive = true;
        HangUpConnection(record.handle);
        session_.connectionPending = false;
        sessionHandle_ = 0;
        if (!hooks_.Redial(text, record.entryName)) {
            session_.redialActive = false;
            // The failed connection is gone; what a tick inside the window saw is not ours to
            // hang up.
            HangUpConnection(0);
        }
        return;
    }
    HangUpConnection(record.handle);
    session_.connectionPending = false;
    sessionHandle_ = 0;
    if (redial || settings_.ChkShowError()) dialogs_.Error(text);
}

void TSessionMonitor::OtherDialError(quint32 code, TRasHandle handle) {
    // Hung up first, so a tick inside the message does not report it again. It is not redialed
    // while another connection is the session's, so with auto redial on its error shows instead.
    dialup_.RasHangUp(handle);
    if (settings_.ChkRedial() || settings_.ChkShowError())
        dialogs_.Error(dialup_.RasGetErrorString(code));
}

TRasHandle TSessionMonitor::SessionConnection(const QList<TRasConnection> &records) const {
    if (!session_.connectionPending) return records.isEmpty() ? 0 : records.first().handle;
    for (const TRasConnection &r : records)
        if (r.handle == sessionHandle_) return r.handle;
    return 0;
}

void TSessionMonitor::hangUp() {
    HangUpConnection(SessionConnection(dialup_.RasEnumConnections()));
}

void TSessionMonitor::HangUpConnection(TRasHandle handle) {
    if (handle != 0) dialup_.RasHangUp(handle);
    if (session_.redialActive) return;
    if (hooks_.CloseLaunchedPrograms) hooks_.CloseLaunchedPrograms();
    model_.trayAnimate = false;
    model_.Commit();
}

const TConnectionEntry *TSessionMonitor::FindConnection(const QString &name) const {
    for (const TConnectionEntry &entry : connections_)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) return &entry;
    return nullptr;
}

TFreeMinutes TSessionMonitor::FreeMinutes() const {
    return {settings_.freeMinutesUsed, settings_.freeMinutesMonth};
}

void TSessionMonitor::StoreFreeMinutes(const TFreeMinutes &minutes) {
    settings_.freeMinutesUsed = minutes.used;
    settings_.freeMinutesMonth = minutes.month;
}

TCostStep TSessionMonitor::ToggleSession() {
    const bool wasTiming = session_.timing;
    if (!wasTiming) {
        // Ticks go on while a message of this start is open, and one of them may start the
        // session itself; that start finds the log already switched for it.
        const bool nestedStart = startInProgress_;
        session_.feeAlertGiven = false;
        display_.SessionStarted(AlertSettingsOf(settings_));
        session_.startTime = clock_.Now();
        TTariffChoice choice;
        choice.manualSession = session_.manualSession;
        choice.manualTariff = settings_.CbxTarifMan();
        if (!session_.manualSession) {
            if (session_.activeConnectionName.isEmpty())
                session_.activeConnectionName = session_.lastConnectionName;
            // A connection missing from the list (made without the phonebook, or added after
            // start-up) has no initiating time and writes to the default log.
            const TConnectionEntry *entry = FindConnection(session_.activeConnectionName);
            std::optional<QString> connectionLog;
            if (entry) {
                const QStringList &fields = entry->ConnectionSettings;
                session_.startTime -= fields.value(kInitiatingField).toInt() / kSecondsPerDay;
                connectionLog = fields.value(kLogField);
                choice.connectionTariff = fields.value(kTariffField);
            }
            if (!nestedStart) log_.BeginSession(false, connectionLog);
        } else {
            if (!nestedStart) log_.BeginSession(true, std::nullopt);
            // The tail file is written from the displays: a manual start must not hand it the
            // figures of the session before (a detected one was reset when it was first seen).
            ResetDisplays();
        }
        startInProgress_ = true;
        const bool abandoned =
            costs_.LoadSessionTariff(choice, tariffRowWarningArmed, settings_.CbxFeiertage()) ==
                TCostStep::SilentAbort ||
            costs_.FindTariffRow(tariffRowWarningArmed) == TCostStep::SilentAbort;
        startInProgress_ = nestedStart;
        if (session_.timing) {
            // A tick inside a message of this start has started the session: it is running.
            model_.Commit();
            return TCostStep::Continue;
        }
        if (abandoned) {
            // An abandoned start goes back to the log in use before it.
            if (!nestedStart) log_.EndSession();
            model_.Commit();
            return TCostStep::SilentAbort;
        }
        TFreeMinutes minutes = FreeMinutes();
        costs_.StartCosting(session_.startTime, minutes);
        StoreFreeMinutes(minutes);
        TFreeMinutes includedKB{settings_.includedKBUsed, settings_.includedKBMonth};
        costs_.StartVolume(includedKB);
        settings_.includedKBUsed = includedKB.used;
        settings_.includedKBMonth = includedKB.month;
        traffic_.Begin(session_.manualSession ? 0 : onlineHandle_);
        if (hooks_.budgetSessionStarted) hooks_.budgetSessionStarted(costs_.TariffName());
        model_.LblEinheitenVisible = costs_.AnyUnits();
        model_.LblCountDownVisible = model_.LblEinheitenVisible;
        model_.trayImages = TrayImages::Run;
        model_.trayAnimate = true;
    } else {
        session_.lastConnectionName = session_.activeConnectionName;
        model_.trayAnimate = false;
        model_.trayToolTip = kProductName;
        if (settings_.ChkWindowDisplay()) display_.RestoreForegroundCaption();
        TFreeMinutes minutes = FreeMinutes();
        costs_.CountFreeMinutes(minutes);
        StoreFreeMinutes(minutes);
        TFreeMinutes includedKB{settings_.includedKBUsed, settings_.includedKBMonth};
        costs_.CountIncludedVolume(includedKB);
        settings_.includedKBUsed = includedKB.used;
        settings_.includedKBMonth = includedKB.month;
        if (hooks_.budgetSessionEnded) hooks_.budgetSessionEnded(DisplayFiguresOf(costs_).fees);
    }
    model_.Commit();

    // The flag flips before the log may open a dialog, so a tick nested in it sees the new state.
    session_.timing = !session_.timing;
    tailWrittenMs_ = clock_.SteadyMs();
    if (log_.logAvailable()) log_.LogSession(wasTiming);
    if (log_.logAvailable() && session_.timing) log_.LogSession(true);
    if (!session_.timing) {
        traffic_.End();
        session_.activeConnectionName.clear();
        log_.EndSession();
    }
    if (session_.manualSession && model_.dialMenu != DialMenu::None)
        model_.ConnectMenuEnabled = !session_.timing;
    model_.Commit();
    return TCostStep::Continue;
}

void TSessionMonitor::BtnStartStopClick(TStartStopSender sender) {
    if (settings_.CbxTarifMan().isEmpty()) {
        dialogs_.Error(kNoManualTariff);
        model_.BtnStartStopDown = false;
        model_.Commit();
        if (hooks_.MnuKonfigurierenClick)
            hooks_.MnuKonfigurierenClick(sender == TStartStopSender::Button);
        return;
    }
    tariffRowWarningArmed = true;
    if (sender == TStartStopSender::Menu) model_.BtnStartStopDown = !model_.BtnStartStopDown;
    const bool down = model_.BtnStartStopDown;
    if (down) session_.manualSession = true;
    if (ToggleSession() == TCostStep::SilentAbort) {
        model_.BtnStartStopDown = false;
        session_.manualSession = false;
        model_.Commit();
        return;
    }
    if (down) {
        model_.BtnStartStopHint = kStopManually;
        model_.MnuManuellStartenCaption = kMnuStop;
        model_.LblMorvaneRed = true;
    } else {
        model_.BtnStartStopHint = kStartManually;
        model_.MnuManuellStartenCaption = kMnuStart;
        model_.LblMorvaneRed = false;
        session_.manualSession = false;
    }
    model_.Commit();
}

} // namespace morvane
