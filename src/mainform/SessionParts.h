#pragma once

#include "log/SessionLog.h"
#include "session/CostEngine.h"
#include "session/Display.h"
#include "session/SessionMonitor.h"
#include "tariffs/Global.h"

namespace morvane {

class TMainForm;

// What times, charges, shows and logs the sessions, for the whole run: built by the main window
// at start-up, where the log object is created for the default log.
struct TSessionParts {
    explicit TSessionParts(TMainForm &form);

    TTariffCatalogue tariffs;
    TCostEngine costs;
    TDisplay display;
    TSessionLogSource logSource;
    TSessionLog log;
    TSessionMonitor monitor;
};

} // namespace morvane
