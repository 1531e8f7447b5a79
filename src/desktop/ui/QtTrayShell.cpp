#include "desktop/ui/QtTrayShell.h"

#include "base/ui/Pictures.h"

#include <QCoreApplication>
#include <QCursor>

namespace morvane {

namespace {

// Image lists: "ico" (image 0: idle), "run" (a session is timed), "conn" (connecting).
QIcon TrayPicture(const TIconPicture &picture) {
    if (picture.Empty()) return QIcon();
    if (picture.imageList == QLatin1String("run")) return FaceIcon(Face::Run, picture.index);
    if (picture.imageList == QLatin1String("conn")) return FaceIcon(Face::Conn, picture.index);
    return ProgramIcon();
}

} // namespace

QtTrayShell::QtTrayShell(QObject *parent) : QObject(parent) {
    connect(&icon_, &QSystemTrayIcon::activated, this, &QtTrayShell::Activated);
}

void QtTrayShell::ShowPicture(const TIconPicture &picture) {
    const QString key = picture.imageList + QLatin1Char('/') + QString::number(picture.index);
    auto it = pictures_.find(key);
    if (it == pictures_.end()) it = pictures_.insert(key, TrayPicture(picture));
    icon_.setIcon(*it);
}

void QtTrayShell::ShowOnceItHasAPicture() {
    // An icon added before it has a picture waits for one, instead of an empty slot in the tray.
    if (added_ && !icon_.isVisible() && !icon_.icon().isNull()) icon_.show();
}

bool QtTrayShell::AddIcon(const TIconPicture &picture, const QString &toolTip) {
    added_ = true;
    ShowPicture(picture);
    icon_.setToolTip(toolTip);
    ShowOnceItHasAPicture();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool QtTrayShell::SetPicture(const TIconPicture &picture) {
    ShowPicture(picture);
    ShowOnceItHasAPicture();
    return added_;
}

bool QtTrayShell::SetToolTip(const QString &toolTip) {
    icon_.setToolTip(toolTip);
    return added_;
}

bool QtTrayShell::DeleteIcon() {
    const bool was = added_;
    added_ = false;
    icon_.hide();
    return was;
}

void QtTrayShell::SetMouseHandler(std::function<void(TrayMouse)> handler) {
    handler_ = std::move(handler);
}

QPoint QtTrayShell::CursorPos() const { return QCursor::pos(); }

void QtTrayShell::ForegroundApplication() {
    // Nothing to do on X11 and Wayland: a popup menu grabs the pointer and the keyboard itself,
    // and closes when the user clicks elsewhere.
}

void QtTrayShell::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void QtTrayShell::Activated(QSystemTrayIcon::ActivationReason reason) {
    if (!handler_) return;
    switch (reason) {
    case QSystemTrayIcon::Trigger: handler_(TrayMouse::LeftButtonUp); break;
    case QSystemTrayIcon::DoubleClick: handler_(TrayMouse::LeftButtonDblClk); break;
    case QSystemTrayIcon::Context: handler_(TrayMouse::RightButtonUp); break;
    default: handler_(TrayMouse::Other); break;
    }
}

} // namespace morvane
