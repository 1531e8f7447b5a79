#pragma once

#include "dialup/DialupService.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QDBusMessage;
class QDBusObjectPath;
class QDBusServiceWatcher;

namespace morvane {

class TNmSecretAgent;

// The dial-up service on NetworkManager. The phonebook is the profiles of the dial-up kinds (gsm,
// cdma, pppoe, bluetooth) and the metered ones, ordered by name; the connections are the active
// connections of those profiles. Every operation answers from a snapshot that NetworkManager's
// signals keep current, so no poll waits on the bus; dial and hang-up are asynchronous calls.
// When NetworkManager goes away its connections disappear and the phonebook fails; when it comes
// back the snapshot is loaded anew.
//
// Passwords: the password given to a dial is offered, for that activation only, by the
// program's own secret agent to NetworkManager when it asks for the profile's unsaved secrets;
// profiles that keep their password use it, and an empty password leaves the asking to the
// desktop's agent. The user name always comes from the profile.
class TNmDialupService final : public QObject, public IDialupService {
    Q_OBJECT
  public:
    // bus: the system bus, or a test's own. The snapshot is loaded before this returns (waiting a
    // few seconds at most); from then on only signals and asynchronous calls keep it current.
    explicit TNmDialupService(QDBusConnection bus, QObject *parent = nullptr);
    ~TNmDialupService() override;

    // NetworkManager is on the bus and answered the loading of the snapshot.
    bool Answered() const { return present_ && answered_; }

    Result<QStringList> RasEnumEntries() override;
    QList<TRasConnection> RasEnumConnections() override;
    TRasConnStatus RasGetConnectStatus(TRasHandle handle) override;
    void RasDial(const QString &entryName, const QString &userName,
                 const QString &password) override;
    void RasHangUp(TRasHandle handle) override;
    QString RasGetErrorString(quint32 code) override;
    // The counters of the connection's device (Device.Statistics): kept current while watched
    // by writing its RefreshRateMs, which is put back at the end; then delivered by
    // PropertiesChanged, so reading them costs no bus call.
    void RasWatchTraffic(TRasHandle handle, bool on) override;
    TRasTraffic RasGetTraffic(TRasHandle handle) override;

  private Q_SLOTS:
    void OnManagerPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                    const QStringList &invalidated);
    void OnActiveStateChanged(uint state, uint reason, const QDBusMessage &message);
    void OnDeviceStateChanged(uint state, uint oldState, uint reason, const QDBusMessage &message);
    void OnProfileAdded(const QDBusObjectPath &path);
    void OnProfileRemoved(const QDBusObjectPath &path);
    void OnProfileUpdated(const QDBusMessage &message);
    void OnStatisticsChanged(const QString &interface, const QVariantMap &changed,
                             const QStringList &invalidated, const QDBusMessage &message);

  private:
    // Lists the profiles and the active connections; a listing that fails is asked again.
    void LoadSnapshot(bool blocking);
    struct Profile {
        QString id;
        bool dialup = false;
    };
    struct Active {
        TRasHandle handle = 0;
        QString path; // empty once NetworkManager dropped it
        QString profilePath;
        QString name;
        uint state = 0;
        bool dialup = false; // of a dial-up profile, or a failed dial of the program
        bool wasActivated = false;
        bool hungUp = false;
        quint32 error = kRasNoError;
        QDeadlineTimer forgetAt; // a failure is kept for the monitor to see, not forever
        QStringList devices;     // the devices NetworkManager activates it on
        uint deviceReason = 0;   // why its device failed, when it did
    };
    struct DeviceFailure {
        uint reason = 0;
        QDeadlineTimer until;
    };
    using Reply = std::function<void(const QDBusMessage &)>;

    void OwnerChanged(const QString &newOwner, bool blocking);
    void Call(const QDBusMessage &message, bool blocking, Reply done);
    void FetchProfile(const QString &path, bool blocking);
    void SyncActives(const QStringList &paths, bool blocking);
    void FetchActive(const QString &path, bool blocking);
    Active *FindActive(const QString &path);
    Active *FindHandle(TRasHandle handle);
    void AddFailure(const QString &name, const QString &profilePath, quint32 code);
    void ActivationEnded(const QString &profilePath);
    void ForgetExpired();
    // The failure code of an activation that ended before it was up: its device's reason when
    // the device gave a specific one, else the connection's.
    quint32 FailureCode(const Active &a, uint reason) const;

    QDBusConnection bus_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
    std::unique_ptr<TNmSecretAgent> agent_;
    QString owner_;
    quint64 generation_ = 0; // answers to an earlier NetworkManager are dropped
    bool present_ = false;
    bool answered_ = false;
    QHash<QString, Profile> profiles_; // by object path
    QList<Active> actives_;            // NetworkManager's order, then failures
    // Recent failures of devices, by path: a device may report before its connection is known.
    QHash<QString, DeviceFailure> deviceFailures_;
    struct TrafficWatch {
        QString device;
        TRasTraffic traffic;
        std::optional<uint> keptRate; // the refresh rate found, when this watch wrote its own
    };
    void StatisticsRead(TRasHandle handle, const QString &device, const QVariantMap &props);
    void RateWritten(TRasHandle handle, const QString &device, const QDBusMessage &reply);
    TrafficWatch *FindWatch(TRasHandle handle, const QString &device);
    QHash<TRasHandle, TrafficWatch> watches_;
    TRasHandle nextHandle_ = 1;
};

} // namespace morvane
