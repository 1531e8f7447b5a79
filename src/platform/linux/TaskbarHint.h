#pragma once

class QWindow;

namespace morvane {

// Asks the window manager to give the window no taskbar or pager entry (_NET_WM_STATE_SKIP_*).
// Works on X11 only; elsewhere it does nothing. Call after the native window exists, before or
// after it is shown.
void KeepOffTaskbar(QWindow *window);

// Keeps the window above the others, or no longer, on the native window as it stands: on X11
// through the window manager (_NET_WM_STATE_ABOVE). Qt's own flag would make a new native window
// at the next showing, with a new id and without the hints above. Elsewhere Qt's flag.
void KeepAbove(QWindow *window, bool on);

} // namespace morvane
