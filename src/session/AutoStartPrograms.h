#pragma once

#include "platform/ProcessLauncher.h"
#include "settings/ConnectionSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace morvane {

class IDialogs;

// The programs a connection starts when it is dialed or once it is connected, and the closing of
// those flagged to close after the disconnect.
class TAutoStartPrograms {
  public:
    TAutoStartPrograms(IProcessLauncher &launcher, const TConnectionList &connections,
                       IDialogs &dialogs);

    // Starts the programs of the connection's phase (0 when dialing, 1 after login) in list
    // order. A path that cannot be started is still listed for closing, and reported once the
    // tick that started it is over: the session is not held up by the message, and no tick runs
    // inside it halfway through the monitor's steps.
    void launchPhasePrograms(const QString &connectionName, int phase);
    // Closes the programs flagged to close and forgets all of them; the others keep running.
    void CloseFlagged();

    struct Launched {
        std::unique_ptr<ILaunchedProcess> process; // none when the start failed
        QString closeFlag;
    };
    // launchedPrograms, in launch order.
    const std::vector<Launched> &launchedPrograms() const { return launched_; }

  private:
    IProcessLauncher &launcher_;
    const TConnectionList &connections_;
    IDialogs &dialogs_;
    std::vector<Launched> launched_;
    // Start failures not shown yet; a queued call shows them.
    QStringList unreported_;
    QObject reporter_;
    void ReportFailures();
};

} // namespace morvane
