#pragma once

#include "log/SessionLog.h"
#include "session/AutoStartPrograms.h"
#include "session/BackgroundTasks.h"
#include "session/BudgetWatch.h"
#include "session/CostEngine.h"
#include "session/Dialer.h"
#include "session/Display.h"
#include "session/SessionMonitor.h"
#include "tariffs/Global.h"

#include <memory>

namespace morvane {

class TMainForm;

// What times, charges, shows and logs the sessions, for the whole run: built by the main window
// at start-up, where the log object is created for the default log.
struct TSessionParts {
    explicit TSessionParts(TMainForm &form);
    ~TSessionParts();

    // Stand-ins for services the form was not given.
    std::unique_ptr<IProcessLauncher> noLauncher;
    std::unique_ptr<IDialerPrompts> noPrompts;

    TTariffCatalogue tariffs;
    TCostEngine costs;
    TDisplay display;
    TSessionLogSource logSource;
    TSessionLog log;
    TSessionMonitor monitor;
    TAutoStartPrograms autoStart;
    TDialer dialer;
    // The budgets' reads of the logs, away from the ticks; made before the budget, gone after it.
    TThreadTasks budgetReads;
    // The budgets of the tariffs: fed by the monitor's hooks, alerts through the notifier.
    TBudgetWatch budget;
};

} // namespace morvane
