/*
 * Gives D-Bus tests a bus of their own: a dbus-daemon child process with a throwaway
 * configuration, a client connection to it, and a mock service in a second child process that is
 * pointed at the same address. The constructor starts the daemon, reads its address and connects,
 * so a test checks Ok() first, then calls StartMock, and uses Call after that. WaitUntil is the
 * common way to wait, because it keeps the Qt event loop running while signals and replies come
 * in.
 */
#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

namespace morvane::test {

// Runs the event loop until pred holds or the (generous) time is up.
inline bool WaitUntil(const std::function<bool()> &pred, int ms = 15000) {
    // pred is tested before the deadline in every round, so ms = 0 still gives it one look and a
    // change during the last sleep still counts.
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the pause keeps the loop from
        // spinning.
        QThread::msleep(5);
    }
    return true;
}

// A D-Bus bus of the test's own that plays the system bus, and a python3-dbusmock service on it
// from a template. Both are ended by their process when the fixture goes.
class PrivateBus {
  public:
    // A failure does not throw: without an address line bus_ stays null, and Ok() reports it.
    PrivateBus() {
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral(
                        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration "
                        "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                        "busconfig.dtd\"><busconfig><type>system</type><listen>unix:tmpdir=%1"
                        "</listen><policy context=\"default\"><allow send_destination=\"*\" "
                        "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                        "<allow own=\"*\"/><allow user=\"*\"/></policy></busconfig>")
                        .arg(dir_.path())
                        .toUtf8());
        // Closing flushes the configuration to disk before the daemon reads it.
        f.close();
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        // The daemon picks its own socket under the temporary folder and prints the address to
        // standard output. With --nofork it stays a direct child, so the destructor's kill()
        // reaches it.
        daemon_.setArguments({QStringLiteral("--config-file=") + config,
                              QStringLiteral("--print-address=1"), QStringLiteral("--nofork")});
        daemon_.start();
        if (daemon_.waitForStarted(10000)) {
            QDeadlineTimer deadline(10000);
            // Waits for a whole line, so that a partly written address is not taken.
            while (!daemon_.canReadLine() && !deadline.hasExpired())
                daemon_.waitForReadyRead(100);
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        }
        // Qt keeps connections by name for the whole process; the object's address keeps two
        // living fixtures apart.
        connectionName_ = QStringLiteral("test-bus-%1").arg(quintptr(this));
        if (!address_.isEmpty())
            bus_ = std::make_unique<QDBusConnection>(
                QDBusConnection::connectToBus(address_, connectionName_));
    }
    ~PrivateBus() {
        StopMock();
        // The handle goes first, since Qt closes a named connection once no QDBusConnection refers
        // to it.
        bus_.reset();
        QDBusConnection::disconnectFromBus(connectionName_);
        for (const QString &name : extra_)
            QDBusConnection::disconnectFromBus(name);
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // Another client of the bus, as a second process would be.
    QDBusConnection Connect(const QString &name) {
        const QString full = connectionName_ + QLatin1Char('-') + name;
        extra_.append(full);
        return QDBusConnection::connectToBus(address_, full);
    }

    bool Ok() const { return bus_ && bus_->isConnected(); }
    // Requires Ok(): bus_ is dereferenced as it is.
    QDBusConnection Bus() const { return *bus_; }

    // Starts the mock and waits until it owns busName.
    bool StartMock(const QString &templatePath, const QString &busName) {
        mock_ = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // What the mock opens as the system bus is then this private one, not the machine's.
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
        mock_->setProcessEnvironment(env);
        mock_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mock_->setStandardOutputFile(QProcess::nullDevice());
        mock_->start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                      QStringLiteral("--template"), templatePath});
        if (!mock_->waitForStarted(10000)) return false;
        // A started process is not a ready one: Python still has to load the template and claim
        // the name.
        return WaitUntil([&] { return bus_->interface()->isServiceRegistered(busName).value(); });
    }
    // Ends the mock at once, as a crashing service would end.
    void StopMock() {
        // Without a mock this does nothing, so a test may stop it and the destructor may call
        // again.
        if (!mock_) return;
        if (mock_->state() != QProcess::NotRunning) {
            mock_->kill();
            mock_->waitForFinished(5000);
        }
        mock_.reset();
    }

    // A blocking call on the bus; the reply, or an error message.
    QDBusMessage Call(const QString &service, const QString &path, const QString &interface,
                      const QString &method, const QVariantList &args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
        m.setArguments(args);
        // Block runs no event loop, so signals caused by the call are handled at the next
        // WaitUntil.
        return bus_->call(m, QDBus::Block, 10000);
    }

  private:
    // Declared first and so destroyed last, because it holds the daemon's configuration and
    // socket.
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QString connectionName_;
    std::unique_ptr<QDBusConnection> bus_;
    std::unique_ptr<QProcess> mock_;
    QStringList extra_;
};

} // namespace morvane::test
