#include "session/Dialer.h"

#include "base/Dialogs.h"
#include "base/Shown.h"
#include "session/SessionMonitor.h"
#include "settings/Settings.h"
#include "tariffs/Global.h"

namespace morvane {

namespace {
const QString kNoTariff = QStringLiteral(
    QT_TRANSLATE_NOOP("Morvane", "You must first assign the relating tariff for this "
                                 "connection in Settings/Connection settings"));
const QString kNoTariffFile = QStringLiteral(
    QT_TRANSLATE_NOOP("Morvane", "The tariff file assigned to this connection does "
                                 "not exist. Check in Settings/Connection settings"));
const QString kAutoHangInputCaption =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Disconnect automatically"));
const QString kAutoHangPrompt =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Disconnect after x minutes:"));
const QString kAutoHangCaption =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Disconnect &automatically"));
// The service takes at most this many characters of each text.
constexpr qsizetype kRasMaxText = 256;
} // namespace

TDialer::TDialer(TMainWindowModel &model, SessionState &session, IDialupService &dialup,
                 TSettings &settings, const TConnectionList &connections,
                 const TTariffCatalogue &tariffs, IDialogs &dialogs, IDialerPrompts &prompts,
                 ISecretStore *secrets, TSessionMonitor &monitor, QTimer &TmrHangUp,
                 TDialerHooks hooks)
    : model_(model), session_(session), dialup_(dialup), settings_(settings),
      connections_(connections), tariffs_(tariffs), dialogs_(dialogs), prompts_(prompts),
      secrets_(secrets), monitor_(monitor), TmrHangUp_(TmrHangUp), hooks_(std::move(hooks)) {}

int TDialer::IndexOf(const QString &name) const {
    for (int i = 0; i < connections_.size(); ++i)
        if (connections_.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TDialer::dialConnection(const QString *menuCaption) {
    return DialIndex(menuCaption ? IndexOf(*menuCaption) : lastDialedIndex);
}

bool TDialer::DialIndex(int index) {
    monitor_.tariffRowWarningArmed = true;
    if (index < 0 || index >= connections_.size()) return false;
    // Copied: the dialogs below run nested ticks.
    const TConnectionEntry entry = connections_.at(index);
    const QString tariff = entry.ConnectionSettings.value(kTariffField);
    // Only an empty name is unassigned; "0" (never chosen) names a file that does not exist.
    const QString problem = tariff.isEmpty()           ? kNoTariff
                            : !tariffs_.Exists(tariff) ? kNoTariffFile
                                                       : QString();
    if (!problem.isEmpty()) {
        dialogs_.Error(problem);
        if (hooks_.openConnectionSettings) hooks_.openConnectionSettings();
        return false;
    }
    lastDialedIndex = index;

    QString password = DialPassword(secrets_, entry);
    if (password.isEmpty()) {
        // A typed password is used for this dial only.
        const std::optional<QString> typed = prompts_.AskPassword();
        if (!typed) return false;
        password = *typed;
    }
    dialup_.RasDial(entry.name.left(kRasMaxText),
                    entry.ConnectionSettings.value(kUserField).left(kRasMaxText),
                    password.left(kRasMaxText));
    return true;
}

void TDialer::DialAtStart(const QString &name) {
    if (name.isEmpty()) return;
    lastDialedIndex = IndexOf(name);
    if (lastDialedIndex >= 0) dialConnection();
}

bool TDialer::CanRedial(const QString &entryName) const {
    return !redialOpen_ && IndexOf(entryName) >= 0;
}

bool TDialer::Redial(const QString &errorText, const QString &entryName) {
    if (!CanRedial(entryName)) return false;
    redialOpen_ = true;
    if (hooks_.trayPopupMenu) hooks_.trayPopupMenu(false);
    const bool again = prompts_.AskRedial(errorText, settings_.UdRedial());
    if (hooks_.trayPopupMenu) hooks_.trayPopupMenu(true);
    redialOpen_ = false;
    // Looked up again: the list may have changed while the window was open. A dial that stops
    // before it starts (its password prompt cancelled, its tariff gone) ends the redial like
    // Cancel does, so the programs of the attempt are closed.
    return again && DialIndex(IndexOf(entryName));
}

void TDialer::SetAutoHangChecked(bool checked) {
    model_.MnuAutoHangChecked = checked;
    if (!checked) model_.MnuAutoHangCaption = kAutoHangCaption;
}

void TDialer::MnuAutoHangClick() {
    SetAutoHangChecked(!model_.MnuAutoHangChecked);
    model_.Commit();
    if (model_.MnuAutoHangChecked) {
        for (;;) {
            const std::optional<QString> text =
                prompts_.InputBox(kAutoHangInputCaption, kAutoHangPrompt, QString());
            if (!text) {
                SetAutoHangChecked(false);
                break;
            }
            bool ok = false;
            const int minutes = text->trimmed().toInt(&ok);
            if (ok && minutes > 0) {
                autoHangUpMinutes = minutes;
                model_.MnuAutoHangCaption =
                    QCoreApplication::translate("Morvane", "Disconnect &automatically (%1)")
                        .arg(minutes);
                break;
            }
        }
        // The connection may have ended while the box was open.
        if (!model_.MnuAutoHangVisible) SetAutoHangChecked(false);
    }
    // The timer runs exactly while the item is checked; a new number starts a new minute.
    TmrHangUp_.stop();
    if (model_.MnuAutoHangChecked) TmrHangUp_.start();
    model_.Commit();
}

void TDialer::TmrHangUpTimer() {
    --autoHangUpMinutes;
    if (autoHangUpMinutes <= 0) {
        TmrHangUp_.stop();
        SetAutoHangChecked(false);
        model_.Commit();
        monitor_.hangUp();
        return;
    }
    model_.MnuAutoHangCaption =
        QCoreApplication::translate("Morvane", "Disconnect &automatically (%1)")
            .arg(autoHangUpMinutes);
    model_.Commit();
}

} // namespace morvane
