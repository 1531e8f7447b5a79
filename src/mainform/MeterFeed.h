#pragma once

#include "base/Result.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace morvane {

class IClock;
class TMainForm;

// One figure the running program publishes for panels and scripts: its name, its D-Bus type and
// how it is read off the main form. A new figure is one row of MeterProperties().
struct TMeterProperty {
    const char *name;
    const char *signature;
    QVariant (*read)(const TMainForm &form);
};

// The figures, in the order the interface describes them.
const std::vector<TMeterProperty> &MeterProperties();

// A method of the interface, with its one input argument or none.
struct TMeterMethod {
    const char *name;
    const char *argument;  // its name, or nullptr
    const char *signature; // its type, or nullptr
};
const std::vector<TMeterMethod> &MeterMethods();

// The interface as introspection data (one <interface> element), built from the two tables; the
// description kept in resources/dbus/ must say the same.
QString MeterInterfaceXml(const QString &interfaceName);

// The bus name, object path and interface of the running program: all named after the
// application id (org.example.MorvanePro, /org/example/MorvanePro).
QString MeterBusName();
QString MeterObjectPath();

// Tells its listener what changed in the figures, at most once a second and only what changed.
// It works only while someone listens, and then only when the window's model changed, in the
// event loop after the change: with no client, or idle, the program does nothing here at all.
class TMeterFeed : public QObject {
    Q_OBJECT
  public:
    static constexpr qint64 kLeastIntervalMs = 1000;

    TMeterFeed(const TMainForm &form, const IClock &clock, QObject *parent = nullptr);

    QVariant Value(const QString &name) const;
    QVariantMap All() const;

    // Given the figures that changed since the last call, by name.
    std::function<void(const QVariantMap &changed)> publish;

    // Whether a client listens. One that starts to has just read the figures: changes are told
    // from what they are now.
    void SetListening(bool on);
    bool Listening() const { return listening_; }

    // The check the event loop runs after a change; public for tests.
    void Flush();

  private:
    void Schedule();

    const TMainForm &form_;
    const IClock &clock_;
    QVariantList published_;
    qint64 publishedAtMs_ = 0;
    bool everPublished_ = false;
    bool listening_ = false;
    QTimer timer_;
};

// The interface's methods, each what the menu item does, with the same questions. Each checks
// that the menu would offer it now and gives back the action, which the caller runs once it has
// answered the call (the action may open a dialog); the action checks again before it acts.
class TMeterActions {
  public:
    explicit TMeterActions(TMainForm &form) : form_(form) {}

    Result<std::function<void()>> Connect(const QString &name);
    Result<std::function<void()>> Disconnect();
    Result<std::function<void()>> StartManual();
    Result<std::function<void()>> StopManual();

  private:
    Status CanConnect(const QString &name) const;
    Status CanDisconnect() const;
    Status CanStartManual() const;
    Status CanStopManual() const;
    Status NoWindowOpen() const;

    TMainForm &form_;
};

} // namespace morvane
