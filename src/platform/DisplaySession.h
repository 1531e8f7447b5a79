#pragma once

#include <QString>

namespace morvane {

// What the environment says about the desktop session, read before the application object
// exists.
struct TDisplayEnvironment {
    QString qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice of plugin
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString display;        // DISPLAY: an X server, on Wayland XWayland
    QString sessionType;    // XDG_SESSION_TYPE
    bool platformArgument = false; // -platform given on the command line
};

// The Qt platform plugin to ask for, or empty to leave the choice to Qt (the user chose, or an
// X11 session). A Wayland session with an X server runs the program as an X11 client: only X11
// lets a window keep its place, stay on top, jump and write other programs' captions.
QString ChoosePlatformPlugin(const TDisplayEnvironment &env);

// The features a native Wayland session does not allow, said once on standard error and on the
// settings dialog's Info page; empty on any other platform (the name Qt reports).
QString SessionLimitsNotice(const QString &platformName);

} // namespace morvane
