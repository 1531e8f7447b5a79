/*
 * Carries the settings dialog's actions between the controls and the rest of the program. Showing
 * refreshes the lists; the controls then edit TSettings and the connection list live, so Accept
 * only has to commit and save, while Cancel has to read the old values back. Autostart alone is
 * held here until OK, as a pair of flags.
 */
#include "settings/OptionsDialog.h"

#include "base/Dialogs.h"
#include "base/Shown.h"
#include "platform/DocumentOpener.h"
#include "platform/Sound.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsStore.h"

namespace morvane {

const QString TOptionsDialog::kPlaybackError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Playback error!"));
const QString TOptionsDialog::kIncompleteFee = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "Invalid input value: the fee needs all four digits, for example 05.00. Use "
               "the Esc key to abandon changes."));
const QString TOptionsDialog::kEmail = QStringLiteral("info@morvane.example.org");
const QString TOptionsDialog::kHomePage = QStringLiteral("https://morvane.example.org/");
const QString TOptionsDialog::kGermanHomePage = QStringLiteral("https://morvane.example.org/de/");
const QString TOptionsDialog::kAutostartError = QStringLiteral(
    QT_TRANSLATE_NOOP("Morvane", "Starting with the desktop session could not be changed: %1"));
const QString TOptionsDialog::kAnalyzerHomePage = QStringLiteral("https://tessiva.example.org/");

// Every pointer except secrets is dereferenced here, so it must be set and must outlive the
// dialog. logChoices may stay empty; Showing then offers only "(Default)".
TOptionsDialog::TOptionsDialog(Deps deps, QObject *parent)
    : QObject(parent), settings_(*deps.settings), connections_(*deps.connections),
      store_(*deps.store), host_(*deps.host), sound_(*deps.sound), dialogs_(*deps.dialogs),
      documents_(*deps.documents), logChoices_(std::move(deps.logChoices)),
      page_(*deps.connections, *deps.settings, deps.secrets, this) {}

TOptionsPage TOptionsDialog::PageToOpen(std::optional<TOptionsPage> requested) const {
    return requested.value_or(active_);
}

void TOptionsDialog::Showing() {
    // Tariffs made or deleted in the editor show up here, and only here.
    settings_.FillCbxTarifMan(host_.TariffNames(), settings_.CbxTarifMan());
    const QStringList logs = logChoices_ ? logChoices_() : QStringList{QStringLiteral("(Default)")};
    // Comes after FillCbxTarifMan, because the page receives the list that call has just stored.
    page_.Showing(settings_.CbxTarifManItems(), logs);
    if (AutostartAvailable()) autostartChecked_ = autostartShown_ = autostartEnabled();
}

Status TOptionsDialog::Accept() {
    page_.CommitEdits();
    // The autostart change is tried even when this save fails; its own failure is shown but does
    // not alter the returned status.
    Status saved = store_.SaveSettings(connections_);
    if (AutostartAvailable() && autostartChecked_ != autostartShown_) {
        if (const Status s = setAutostart(autostartChecked_); !s)
            dialogs_.Error(Shown(kAutostartError).arg(s.error()));
        else
            autostartShown_ = autostartChecked_;
    }
    return saved;
}

Status TOptionsDialog::Cancel() {
    page_.DiscardEdits();
    Status loaded = store_.LoadSettings(TSettingsStore::LoadForm::Reload, connections_);
    // After a failed reload TSettings still holds the abandoned edits, as the store returns before
    // setting anything.
    if (!loaded.ok()) Q_EMIT ReloadFailed();
    return loaded;
}

void TOptionsDialog::TestSound(int row) {
    // The callback captures this reference instead of the dialog object, so it needs only the
    // IDialogs to be alive when it runs.
    IDialogs &dialogs = dialogs_;
    const Status started =
        sound_.PlayWave(settings_.SoundFile(row), [&dialogs] { dialogs.Error(kPlaybackError); });
    if (!started.ok()) dialogs_.Error(kPlaybackError);
}

void TOptionsDialog::OpenEmail() {
    documents_.Open(QStringLiteral("mailto:") + kEmail + QStringLiteral("?subject=Morvane Pro"));
}

void TOptionsDialog::OpenAddress(const QString &address) { documents_.Open(address); }

} // namespace morvane
