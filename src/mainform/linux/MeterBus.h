#pragma once

#include "mainform/MeterFeed.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>

#include <optional>

namespace morvane {

// The running program on the session bus, under its application id: the figures as read-only
// properties with PropertiesChanged, and the menu's four actions as methods, which only the
// user the program runs as may call.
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

    TMeterFeed &feed_;
    TMeterActions &actions_;
    std::optional<QDBusConnection> connection_;
};

} // namespace morvane
