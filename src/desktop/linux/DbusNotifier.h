#pragma once

#include "desktop/Notifier.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace morvane {

// org.freedesktop.Notifications on the session bus, with the program's icon and name. The call
// is made without waiting; where no service answers it, the notification goes to fallback (a
// plain message that does not hold the session).
class TDbusNotifier final : public QObject, public INotifier {
  public:
    using Fallback = std::function<void(const QString &summary, const QString &body)>;
    TDbusNotifier(QDBusConnection bus, QString appName, Fallback fallback,
                  QObject *parent = nullptr);

    void Notify(const QString &summary, const QString &body) override;

  private:
    QDBusConnection bus_;
    QString appName_;
    Fallback fallback_;
};

} // namespace morvane
