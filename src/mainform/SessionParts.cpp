/*
 * Builds the objects that time, charge, show, log and dial sessions, and ties the budget watch to
 * them. The objects hold on to each other and to the form, so the order in which they are built
 * matters. During a session the monitor calls the budget through its hooks, and the budget answers
 * through its own: hang up, play a sound, notify. These hooks capture this object's address, so it
 * has to stay where it was built.
 */
#include "mainform/SessionParts.h"

#include "base/Shown.h"
#include "desktop/Notifier.h"
#include "mainform/MainForm.h"
#include "session/AlertSettings.h"

#include <QTimer>

namespace morvane {

namespace {

// Reports an ordinary launch failure, so the auto-start code can hold a reference and needs no
// case for a missing launcher.
class NoLauncher final : public IProcessLauncher {
  public:
    Result<std::unique_ptr<ILaunchedProcess>> Launch(const QString &path, const QString &,
                                                     TWindowMode) override {
        return Error{
            QCoreApplication::translate("Morvane", "The program \"%1\" could not be started.")
                .arg(path)};
    }
};

class NoPrompts final : public IDialerPrompts {
  public:
    std::optional<QString> AskPassword() override { return std::nullopt; }
    bool AskRedial(const QString &, int) override { return false; }
    std::optional<QString> InputBox(const QString &, const QString &, const QString &) override {
        return std::nullopt;
    }
};

// A given service stays the caller's. A fallback is made only when needed and belongs to the
// holder, so the reference is good as long as the holder keeps it.
template <typename T, typename Fallback> T &OrFallback(T *given, std::unique_ptr<T> &holder) {
    if (given) return *given;
    holder = std::make_unique<Fallback>();
    return *holder;
}

} // namespace

// Members are built in the order the header declares them. The two holders come first because the
// initialisers of autoStart and dialer may fill them; declared later, they would be reset to null
// afterwards. The services dereferenced here must be present, while secrets is passed on as a
// pointer.
TSessionParts::TSessionParts(TMainForm &form)
    : noLauncher(), noPrompts(), tariffs(*form.services.programFolder),
      costs(*form.services.clock, *form.services.dialogs, form.model, tariffs,
            form.services.otherWindowOpen),
      display(form.model, *form.services.formats, *form.services.sound, *form.services.captions),
      logSource(form.session, costs, form.settings),
      log(*form.services.programFolder, *form.services.formats, *form.services.dialogs, form.model,
          logSource, *form.services.sound),
      monitor(form.model, form.session, *form.services.dialup, costs, display, log, form.settings,
              form.connections, *form.services.dialogs, *form.services.clock,
              *form.services.formats),
      autoStart(OrFallback<IProcessLauncher, NoLauncher>(form.services.launcher, noLauncher),
                form.connections, *form.services.dialogs),
      dialer(form.model, form.session, *form.services.dialup, form.settings, form.connections,
             tariffs, *form.services.dialogs,
             OrFallback<IDialerPrompts, NoPrompts>(form.services.prompts, noPrompts),
             form.services.secrets, monitor, form.TmrHangUp),
      budget(tariffs, *form.services.clock, *form.services.formats,
             form.services.programFolder->FilePath(QStringLiteral("Budget.ini")), &budgetReads) {
    // Set here because the monitor is built after the log source; the traffic is read at each
    // call.
    logSource.volume = [this] { return RecordVolumeOf(monitor.traffic()); };
    TSessionHooks &hooks = monitor.hooks();
    hooks.budgetSessionStarted = [this](const QString &tariff) { budget.SessionStarted(tariff); };
    // The data cap counts what the log's companion keeps of a session: received and sent.
    const auto bytes = [this]() -> std::optional<quint64> {
        // No volume is passed on as nullopt, not as zero bytes. With 1000 received and 200 sent
        // the result is 1200.
        const std::optional<TRecordVolume> v = RecordVolumeOf(monitor.traffic());
        if (!v) return std::nullopt;
        return v->received + v->sent;
    };
    hooks.budgetTick = [this, bytes](double fees, QString &toolTip) {
        budget.Tick(fees, bytes(), toolTip);
    };
    hooks.budgetSessionEnded = [this, bytes](double fees) { budget.SessionEnded(fees, bytes()); };
    TBudgetHooks &alerts = budget.hooks();
    // A manual session has no connection: it is stopped as the menu stops it, after the tick.
    alerts.hangUp = [this, &form] {
        if (!form.session.manualSession) {
            monitor.hangUp();
            return;
        }
        // The session may have ended before the event loop gets here, so its state is checked
        // again.
        QTimer::singleShot(0, &form, [this, &form] {
            if (form.session.manualSession && form.session.timing)
                monitor.BtnStartStopClick(TStartStopSender::Menu);
        });
    };
    // The alert settings are read when the alert sounds, so a change made during the run counts.
    alerts.playFeeSound = [this, &form] {
        display.PlayAlertSound(TAlertEvent::Fee, AlertSettingsOf(form.settings));
    };
    if (INotifier *notifier = form.services.notifier) {
        alerts.notify = [notifier](const QString &summary, const QString &body) {
            notifier->Notify(summary, body);
        };
    }
}

// Members go in reverse order, so the dialer and the auto-start programs are gone before the
// fallbacks they refer to.
TSessionParts::~TSessionParts() = default;

} // namespace morvane
