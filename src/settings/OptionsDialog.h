#pragma once

#include "base/Result.h"
#include "settings/ConnectionPage.h"
#include "settings/ConnectionSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace morvane {

class IDialogs;
class IDocumentOpener;
class ISecretStore;
class ISettingsHost;
class ISoundPlayer;
class TSettings;
class TSettingsStore;

// The pages of the settings dialog, in their order.
enum class TOptionsPage { Info = 0, General = 1, Sounds = 2, Connection = 3 };

// The settings dialog's logic, made once at start-up and kept: which page it opens on, what it
// does at every showing, OK and Cancel, the sound tests and the links. The controls edit the
// working values in TSettings and the connection list directly.
class TOptionsDialog : public QObject {
    Q_OBJECT
  public:
    static const QString kPlaybackError;
    static const QString kIncompleteFee;
    static const QString kEmail;
    static const QString kHomePage;
    static const QString kGermanHomePage;
    static const QString kAnalyzerHomePage;

    struct Deps {
        TSettings *settings = nullptr;
        TConnectionList *connections = nullptr;
        TSettingsStore *store = nullptr;
        ISettingsHost *host = nullptr; // the tariff catalogue
        ISoundPlayer *sound = nullptr;
        IDialogs *dialogs = nullptr;
        IDocumentOpener *documents = nullptr;
        ISecretStore *secrets = nullptr;
        // "(Default)" followed by the logs beside the program.
        std::function<QStringList()> logChoices;
    };

    explicit TOptionsDialog(Deps deps, QObject *parent = nullptr);

    TSettings &settings() { return settings_; }
    TConnectionPage &connectionPage() { return page_; }

    // The page to open on: the one asked for, else the one shown last ("&Info" the first time).
    TOptionsPage PageToOpen(std::optional<TOptionsPage> requested) const;
    TOptionsPage ActivePage() const { return active_; }
    void SetActivePage(TOptionsPage page) { active_ = page; }

    // Every time the dialog opens: the tariff lists filled anew from the catalogue (the manual
    // tariff selected again, or nothing when it is gone), then the first connection shown.
    void Showing();
    // OK: pending edits are written, then everything is saved. A failed save has been reported.
    Status Accept();
    // Cancel: text still being typed is dropped, then every stored value is put back, the
    // per-connection settings included.
    Status Cancel();

    // Plays a sound row's file; "Playback error!" when it cannot be played.
    void TestSound(int row);
    // The Info page's links.
    void OpenEmail();
    void OpenAddress(const QString &address);

    // The tariff overview and editor, opened on a tariff; unset, their buttons stay disabled.
    std::function<void(const QString &tariff)> ShowTariffOverview;
    std::function<void(const QString &tariff)> ShowTariffEditor;

    // Starting with the desktop session: read at every showing, written at OK when it changed
    // (it lives outside the settings file, so Cancel only has to forget it). Unset, the check
    // box is hidden.
    static const QString kAutostartError;
    std::function<bool()> autostartEnabled;
    std::function<Status(bool on)> setAutostart;
    bool AutostartAvailable() const { return autostartEnabled && setAutostart; }
    bool AutostartChecked() const { return autostartChecked_; }
    void SetAutostartChecked(bool on) { autostartChecked_ = on; }

  Q_SIGNALS:
    // Cancel could not read the settings file back; the program must end without saving.
    void ReloadFailed();

  private:
    TSettings &settings_;
    TConnectionList &connections_;
    TSettingsStore &store_;
    ISettingsHost &host_;
    ISoundPlayer &sound_;
    IDialogs &dialogs_;
    IDocumentOpener &documents_;
    std::function<QStringList()> logChoices_;
    TConnectionPage page_;
    TOptionsPage active_ = TOptionsPage::Info;
    bool autostartChecked_ = false;
    bool autostartShown_ = false;
};

} // namespace morvane
