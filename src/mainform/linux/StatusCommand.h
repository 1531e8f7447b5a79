#pragma once

#include "mainform/CommandLine.h"
#include "mainform/ReportCommand.h"

namespace morvane {

struct TFormatSettings;

enum TStatusExit { kStatusNotRunning = 3 };

// --status: the running copy's figures, read over the session bus. Plain, the line a panel
// shows: the fees as the window shows them and the time online ("0.84 · 0:21:05"); with --json
// one object whose keys are the bus properties' names. Exit 3 when no copy runs.
TCommandOutcome RunStatus(const TQueryCommand &query, const TFormatSettings &formats);

} // namespace morvane
