#pragma once

#include "platform/ProcessLauncher.h"
#include "settings/ConnectionSettings.h"

#include <QString>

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
    // order. A path that cannot be started is reported and still listed for closing.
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
};

} // namespace morvane
