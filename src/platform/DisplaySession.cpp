/*
 * Decides from the session's environment which Qt platform plugin to request, and words the notice
 * about what native Wayland does not permit.
 */
#include "platform/DisplaySession.h"
#include "base/Shown.h"

namespace morvane {

QString ChoosePlatformPlugin(const TDisplayEnvironment &env) {
    if (!env.qpaPlatform.isEmpty() || env.platformArgument) return QString();
    // Either sign is enough. With the session type alone and neither display set, the result below
    // is still empty.
    const bool wayland = !env.waylandDisplay.isEmpty() ||
                         env.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    if (!wayland) return QString();
    // Tested before native Wayland, so with both displays set the answer is xcb.
    if (!env.display.isEmpty()) return QStringLiteral("xcb");
    // No X server: native, which Qt would not pick by itself from WAYLAND_DISPLAY alone.
    return env.waylandDisplay.isEmpty() ? QString() : QStringLiteral("wayland");
}

QString SessionLimitsNotice(const QString &platformName) {
    // A prefix test, so names such as wayland-egl count too.
    if (!platformName.startsWith(QLatin1String("wayland"))) return QString();
    return QCoreApplication::translate(
        "Morvane",
        "Morvane Pro runs as a Wayland client here. Wayland does not let a program place its "
        "window, keep it on top of others or read and write the captions of other programs, so "
        "the window's stored position, \"Always on top\", the \"Jumping\" window and \"Display in "
        "caption\" do not work in this session. With XWayland (DISPLAY set) they do.");
}

} // namespace morvane
