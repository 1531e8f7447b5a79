#include "platform/linux/X11Connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

// Last: Xlib's macros (None, Bool, Status) would clash with Qt's headers.
#include <X11/Xlib.h>

namespace morvane {

namespace {

QNativeInterface::QX11Application *QtX11() {
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

} // namespace

xcb_connection_t *QtX11Connection() {
    QNativeInterface::QX11Application *x11 = QtX11();
    return x11 ? x11->connection() : nullptr;
}

void X11Disconnect::operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }

OwnX11Connection OpenX11ConnectionBesideQt() {
    QNativeInterface::QX11Application *x11 = QtX11();
    if (!x11 || !x11->connection()) return nullptr;
    // The display Qt opened (its -display option or $DISPLAY); without Xlib, $DISPLAY as Qt's.
    const char *name = x11->display() ? XDisplayString(x11->display()) : nullptr;
    OwnX11Connection connection(xcb_connect(name, nullptr));
    if (xcb_connection_has_error(connection.get())) return nullptr;
    return connection;
}

} // namespace morvane
