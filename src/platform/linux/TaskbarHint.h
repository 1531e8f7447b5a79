#pragma once

class QWindow;

namespace morvane {

// Asks the window manager to give the window no taskbar or pager entry (_NET_WM_STATE_SKIP_*).
// Works on X11 only; elsewhere it does nothing. Call after the native window exists, before or
// after it is shown.
void KeepOffTaskbar(QWindow *window);

} // namespace morvane
