#pragma once

#include "desktop/TrayShell.h"

#include <QCursor>
#include <QIcon>

namespace morvane {

// The program's own pictures, drawn in code so they stay sharp at every tray size.
// Image lists: "ico" (image 0: idle), "run" (a session is timed: a clock hand going round),
// "conn" (connecting: a growing signal).
QIcon TrayPicture(const TIconPicture &picture);
QIcon ProgramIcon();
// The start/stop button: a start triangle when up (grey when disabled), a stop square when down.
QIcon StartStopGlyphs();
// A pointing hand for links.
QCursor HandCursor();

} // namespace morvane
