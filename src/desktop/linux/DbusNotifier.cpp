/*
 * Sends a notification as an asynchronous D-Bus call and hands the same summary and body to the
 * fallback when the bus is not connected or the call returns an error. An empty fallback is
 * skipped.
 */
#include "desktop/linux/DbusNotifier.h"

#include "base/AppId.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace morvane {

TDbusNotifier::TDbusNotifier(QDBusConnection bus, QString appName, Fallback fallback,
                             QObject *parent)
    : QObject(parent), bus_(std::move(bus)), appName_(std::move(appName)),
      fallback_(std::move(fallback)) {}

void TDbusNotifier::Notify(const QString &summary, const QString &body) {
    if (!bus_.isConnected()) {
        if (fallback_) fallback_(summary, body);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), AppId());
    // The order and integer types must match the signature of Notify: id 0 asks for a new
    // notification, -1 leaves the display time to the server.
    call << appName_ << quint32(0) << AppId() << summary << body << QStringList() << hints
         << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The texts are captured by value because Notify has returned by the time the reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, summary, body] {
        watcher->deleteLater();
        if (watcher->isError() && fallback_) fallback_(summary, body);
    });
}

} // namespace morvane
