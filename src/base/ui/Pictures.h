#pragma once

#include <QCursor>
#include <QIcon>

namespace morvane {

// The program's own pictures, drawn in code at the pixel size asked for, so they stay sharp at
// every tray size and every scaling of the screen.
// Faces: idle, a session is timed (a clock hand going round, by frame), connecting (a growing
// signal, by frame).
enum class Face { Idle, Run, Conn };
QIcon FaceIcon(Face face, int frame);
// The installed icon of the icon theme; the idle face where the theme has none.
QIcon ProgramIcon();
// The start/stop button: a start triangle when up (grey when disabled), a stop square when down.
QIcon StartStopGlyphs();
// A pointing hand for links.
QCursor HandCursor();

} // namespace morvane
