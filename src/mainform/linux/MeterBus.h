#pragma once

#include "mainform/MeterFeed.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>

#include <optional>

namespace morvane {

// The running program on the session bus, under its application id: the figures as read-only
// properties with PropertiesChanged, and the menu's four actions as methods, which only the
// user the program runs as may call. A client that read the figures listens until it leaves the
// bus; the changes are sent only while one does, so no client costs nothing.
class TMeterBus : public QDBusVirtualObject {
    Q_OBJECT
  public:
    TMeterBus(TMeterFeed &feed, TMeterActions &actions, QObject *parent = nullptr);
    ~TMeterBus() override;

    // Claims the name and the object on the session bus. False, and nothing kept, when there is
    // no session bus or another program holds the name: the meter runs on without it.
    bool Register(const QDBusConnection &connection);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

  private:
    void Publish(const QVariantMap &changed);
    bool HandleProperties(const QDBusMessage &message, const QDBusConnection &connection);
    bool HandleMethod(const QDBusMessage &message, const QDBusConnection &connection);
    // The sender of a read listens from now until it leaves the bus.
    void Listen(const QString &client);
    void Forget(const QString &client);

    TMeterFeed &feed_;
    TMeterActions &actions_;
    std::optional<QDBusConnection> connection_;
    QDBusServiceWatcher listeners_;
};

} // namespace morvane
