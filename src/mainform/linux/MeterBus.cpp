/*
 * Serves the figures and the session commands over D-Bus. Qt passes incoming calls to
 * handleMessage, which sorts them by interface: property reads are answered from the feed,
 * commands go through the actions. Reading a property makes the caller a listener, and the feed
 * works while at least one listener is left. Its changes come back through Publish and leave as
 * PropertiesChanged signals. Register has to succeed first, since connection_ is empty until then.
 */
#include "mainform/linux/MeterBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

#include <unistd.h>

namespace morvane {

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Puts the error under the bus name: for org.example.MorvanePro, "Refused" becomes
// org.example.MorvanePro.Error.Refused.
QString ErrorName(const char *what) {
    return MeterBusName() + QStringLiteral(".Error.") + QLatin1String(what);
}

bool Known(const QString &property) {
    for (const TMeterProperty &p : MeterProperties())
        if (property == QLatin1String(p.name)) return true;
    return false;
}

bool IsMethod(const QString &member) {
    for (const TMeterMethod &m : MeterMethods())
        if (member == QLatin1String(m.name)) return true;
    return false;
}

} // namespace

TMeterBus::TMeterBus(TMeterFeed &feed, TMeterActions &actions, QObject *parent)
    : QDBusVirtualObject(parent), feed_(feed), actions_(actions) {
    // Only departures matter here: a client is added when it reads, not when it appears on the
    // bus.
    listeners_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&listeners_, &QDBusServiceWatcher::serviceUnregistered, this, &TMeterBus::Forget);
}

TMeterBus::~TMeterBus() {
    // connection_ is set once both registrations have succeeded, so without it there is nothing to
    // take back.
    if (!connection_) return;
    connection_->unregisterObject(MeterObjectPath());
    connection_->unregisterService(MeterBusName());
}

bool TMeterBus::Register(const QDBusConnection &connection) {
    if (!connection.isConnected()) return false;
    QDBusConnection bus = connection;
    // The object goes up before the name is claimed, so a client that sees the name finds the
    // object already there.
    if (!bus.registerVirtualObject(MeterObjectPath(), this, QDBusConnection::SingleNode))
        return false;
    // If the name cannot be had, the object is withdrawn too, and a failed call leaves nothing
    // registered.
    if (!bus.registerService(MeterBusName())) {
        bus.unregisterObject(MeterObjectPath());
        return false;
    }
    connection_ = bus;
    listeners_.setConnection(bus);
    feed_.publish = [this](const QVariantMap &changed) { Publish(changed); };
    return true;
}

QString TMeterBus::introspect(const QString &) const { return MeterInterfaceXml(MeterBusName()); }

// A client that reads again is already watched and returns early, so it costs neither a second
// watch nor a second question to the bus.
void TMeterBus::Listen(const QString &client) {
    if (!connection_ || client.isEmpty() || listeners_.watchedServices().contains(client)) return;
    listeners_.addWatchedService(client);
    feed_.SetListening(true);
    // A client that left before the watch took hold is never reported gone: the bus answers
    // this after the watch, so a name it does not know any more has left.
    const QDBusPendingCall pending =
        connection_->interface()->asyncCall(QStringLiteral("NameHasOwner"), client);
    // The watcher is a child of this object, so a late answer cannot reach it after it is gone. It
    // is deleted later because it is still sending its signal when the lambda runs.
    auto *watch = new QDBusPendingCallWatcher(pending, this);
    connect(watch, &QDBusPendingCallWatcher::finished, this,
            [this, client](QDBusPendingCallWatcher *w) {
                const QDBusPendingReply<bool> reply = *w;
                // Only a clear "no owner" removes the client; a failed query says nothing about
                // it, and the watch stays.
                if (reply.isValid() && !reply.value()) Forget(client);
                w->deleteLater();
            });
}

void TMeterBus::Forget(const QString &client) {
    // The watcher and the query in Listen may both report the same client; the second report finds
    // nothing to remove and stops here. With two clients, the first to leave changes nothing for
    // the feed, the second switches it off.
    if (!listeners_.removeWatchedService(client)) return;
    if (listeners_.watchedServices().isEmpty()) feed_.SetListening(false);
}

void TMeterBus::Publish(const QVariantMap &changed) {
    if (!connection_) return;
    QDBusMessage signal = QDBusMessage::createSignal(MeterObjectPath(), kPropertiesInterface,
                                                     QStringLiteral("PropertiesChanged"));
    // The signal's arguments are the interface, the new values and the names that changed without
    // a value. The last list is empty because the values are sent along.
    signal << MeterBusName() << changed << QStringList();
    connection_->send(signal);
}

// True means the call has been answered here, false leaves it to Qt. D-Bus lets a caller omit the
// interface, so such a call is taken when its member is in the method table.
bool TMeterBus::handleMessage(const QDBusMessage &message, const QDBusConnection &connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    if (message.interface() == kPropertiesInterface) return HandleProperties(message, connection);
    if (message.interface() == MeterBusName() ||
        (message.interface().isEmpty() && IsMethod(message.member())))
        return HandleMethod(message, connection);
    // Introspection and the rest are answered by Qt.
    return false;
}

bool TMeterBus::HandleProperties(const QDBusMessage &message, const QDBusConnection &connection) {
    const QVariantList args = message.arguments();
    const QString member = message.member();
    const auto reply = [&](const QDBusMessage &answer) {
        connection.send(answer);
        return true;
    };
    // An empty interface name counts as this one. For a foreign name GetAll answers with an empty
    // map, Get with an error.
    const auto ours = [&](const QVariant &iface) {
        const QString name = iface.toString();
        return name.isEmpty() || name == MeterBusName();
    };
    // Listening starts before the figures are read for the answer, so later changes are told from
    // the state the client receives.
    if (member == QLatin1String("GetAll") || member == QLatin1String("Get"))
        Listen(message.service());
    if (member == QLatin1String("GetAll") && args.size() == 1) {
        if (!ours(args[0])) return reply(message.createReply(QVariantMap()));
        return reply(message.createReply(feed_.All()));
    }
    if (member == QLatin1String("Get") && args.size() == 2) {
        const QString name = args[1].toString();
        if (!ours(args[0]) || !Known(name))
            return reply(message.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                QStringLiteral("no property %1").arg(name)));
        // Get is declared to return a variant, so the value is wrapped; unwrapped, it would go out
        // as its bare type. The map of GetAll already carries its values as variants.
        return reply(message.createReply(QVariant::fromValue(QDBusVariant(feed_.Value(name)))));
    }
    if (member == QLatin1String("Set"))
        return reply(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                     QStringLiteral("the figures are read-only")));
    // Get and GetAll with the wrong number of arguments end here as well.
    return reply(message.createErrorReply(QDBusError::UnknownMethod,
                                          QStringLiteral("no method %1").arg(member)));
}

bool TMeterBus::HandleMethod(const QDBusMessage &message, const QDBusConnection &connection) {
    const auto reply = [&](const QDBusMessage &answer) {
        connection.send(answer);
        return true;
    };
    // The session bus admits only its own user; a bus opened wider than that still lets no one
    // else start or end a session.
    const QDBusReply<uint> uid = connection.interface()->serviceUid(message.service());
    // The user id comes from the bus, not from the message. If the bus cannot tell, for instance
    // because the caller has already left, the call is refused.
    if (!uid.isValid() || uid.value() != ::getuid())
        return reply(message.createErrorReply(QDBusError::AccessDenied,
                                              QStringLiteral("only the program's own user may")));

    const QString member = message.member();
    const QVariantList args = message.arguments();
    // Each branch below replaces this empty error or returns, so it does not reach the caller.
    Result<std::function<void()>> action = Error{QString()};
    // The signature "s" means exactly one string, which makes args[0] present.
    if (member == QLatin1String("Connect") && message.signature() == QLatin1String("s"))
        action = actions_.Connect(args[0].toString());
    else if (member == QLatin1String("Disconnect") && args.isEmpty())
        action = actions_.Disconnect();
    else if (member == QLatin1String("StartManual") && args.isEmpty())
        action = actions_.StartManual();
    else if (member == QLatin1String("StopManual") && args.isEmpty())
        action = actions_.StopManual();
    else
        return reply(message.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("no method %1 (%2)").arg(member, message.signature())));
    // The call was well formed but the action is not available now; the caller gets the reason as
    // the error text.
    if (!action) return reply(message.createErrorReply(ErrorName("Refused"), action.error()));
    // Answered first: the action may ask a question, which can take as long as the user likes.
    reply(message.createReply());
    // Runs from the event loop after this handler has returned. With the feed as context, the
    // action is dropped if the feed is destroyed first.
    QTimer::singleShot(0, &feed_, std::move(action).value());
    return true;
}

} // namespace morvane
