#pragma once

#include "base/DateTime.h"

#include <QString>

namespace morvane {

// The state of the session being watched or timed, shared by the main window, the monitor, the
// display and the dialer.
struct SessionState {
    bool timing = false;
    bool manualSession = false;
    bool connectionPending = false;
    bool online = false;
    bool disconnectSoundArmed = false;
    bool redialActive = false;
    bool autoClosing = false; // the program closes itself after a disconnect: no exit question
    bool feeAlertGiven = false;
    QString activeConnectionName;
    QString lastConnectionName;
    TDateTime startTime = 0.0;
};

} // namespace morvane
