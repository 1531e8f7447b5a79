// A panel that listens: reads the running program's figures once over the session bus, then
// prints each PropertiesChanged it gets as "MS NAME=VALUE ...", MS on the steady clock, until
// it is ended. bus_listener_helper BUSNAME
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QObject>
#include <QVariantMap>

#include <cstdio>

namespace {

class Listener : public QObject {
    Q_OBJECT
  public:
    QElapsedTimer clock;

  public Q_SLOTS:
    // The parameter types must match the SLOT text in main and the signal's arguments, or the
    // connection fails. The map is sorted by key, so names come out in alphabetical order.
    void Changed(const QString &, const QVariantMap &changed, const QStringList &) {
        QString line = QString::number(clock.elapsed());
        for (auto it = changed.begin(); it != changed.end(); ++it)
            line += QLatin1Char(' ') + it.key() + QLatin1Char('=') + it.value().toString();
        std::printf("%s\n", qPrintable(line));
        // Output to a pipe is buffered in blocks; without the flush a reader would get the changes
        // late.
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUSNAME\n", argv[0]);
        return 2;
    }
    const QString name = QString::fromLatin1(argv[1]);
    // The object path follows from the name: a.b.c becomes /a/b/c. The same name also serves as
    // the interface asked for below.
    const QString path = QLatin1Char('/') + QString(name).replace(QLatin1Char('.'), QLatin1Char('/'));
    QDBusConnection bus = QDBusConnection::sessionBus();
    Listener listener;
    listener.clock.start();
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    // Subscribing comes before GetAll so that no change in between is lost. One arriving during
    // the call waits for the event loop and is printed after the "ready" line.
    if (!bus.connect(name, path, properties, QStringLiteral("PropertiesChanged"), &listener,
                     SLOT(Changed(QString, QVariantMap, QStringList))))
        return 1;
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(name, path, properties, QStringLiteral("GetAll"));
    getAll << name;
    const QDBusReply<QVariantMap> all = bus.call(getAll);
    if (!all.isValid()) {
        std::fprintf(stderr, "GetAll: %s\n", qPrintable(all.error().message()));
        return 1;
    }
    // The number is how many properties GetAll returned.
    std::printf("ready %d\n", static_cast<int>(all.value().size()));
    std::fflush(stdout);
    return app.exec();
}

#include "bus_listener_helper.moc"
