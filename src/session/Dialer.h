#pragma once

#include "dialup/DialerPrompts.h"
#include "dialup/DialupService.h"
#include "session/MainWindowModel.h"
#include "session/SessionState.h"
#include "settings/ConnectionSettings.h"

#include <QString>
#include <QTimer>

#include <functional>

namespace morvane {

class IDialogs;
class ISecretStore;
class TSessionMonitor;
class TSettings;
class TTariffCatalogue;

// What the dialer asks of the main window. Unset hooks do nothing.
struct TDialerHooks {
    // Open the settings dialog on its "&Connection settings" page.
    std::function<void()> openConnectionSettings;
    // Take the popup menu from the tray icon (false) or give it back (true).
    std::function<void(bool present)> trayPopupMenu;
};

// Dials a phonebook entry, redials after a dial error, and hangs up after a chosen number of
// minutes.
class TDialer {
  public:
    TDialer(TMainWindowModel &model, SessionState &session, IDialupService &dialup,
            TSettings &settings, const TConnectionList &connections,
            const TTariffCatalogue &tariffs, IDialogs &dialogs, IDialerPrompts &prompts,
            ISecretStore *secrets, TSessionMonitor &monitor, QTimer &TmrHangUp,
            TDialerHooks hooks = {});

    TDialerHooks &hooks() { return hooks_; }

    // Position of the connection most recently dialed; the redial and the start-up dial use it.
    int lastDialedIndex = -1;
    // Minutes left until the automatic hang-up.
    int autoHangUpMinutes = 0;

    // A "Connect" sub-item (its caption) or, without one, lastDialedIndex. True when it dialed.
    bool dialConnection(const QString *menuCaption = nullptr);
    // The connection named with "/V:", once start-up is done; a name not in the list dials
    // nothing.
    void DialAtStart(const QString &name);
    // Whether the entry that failed can be redialed: it is in the phonebook and no redial window
    // is open already.
    bool CanRedial(const QString &entryName) const;
    // The redial window after a dial error of that entry: true when it was dialed again.
    bool Redial(const QString &errorText, const QString &entryName);
    // The "Disconnect &automatically" item was clicked.
    void MnuAutoHangClick();
    // TmrHangUp fired (every 60 s).
    void TmrHangUpTimer();

  private:
    int IndexOf(const QString &name) const;
    bool DialIndex(int index);
    void SetAutoHangChecked(bool checked);

    TMainWindowModel &model_;
    SessionState &session_;
    IDialupService &dialup_;
    TSettings &settings_;
    const TConnectionList &connections_;
    const TTariffCatalogue &tariffs_;
    IDialogs &dialogs_;
    IDialerPrompts &prompts_;
    ISecretStore *secrets_;
    TSessionMonitor &monitor_;
    QTimer &TmrHangUp_;
    TDialerHooks hooks_;
    // The redial window is open: a second one would take the tray menu it holds.
    bool redialOpen_ = false;
};

} // namespace morvane
