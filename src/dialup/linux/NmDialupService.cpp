/*
 * Presents NetworkManager's profiles and active connections as a phonebook with numeric handles
 * and error codes. D-Bus signals and replies feed caches of profiles, activations and recent
 * device failures, and the enumeration and status methods answer from these without a call on the
 * bus. Dialing offers the password to the secret agent, asks for an activation and leaves the
 * outcome to later state signals. A change of the service's owner empties the caches and starts a
 * new generation, so that late replies to older calls are dropped. Traffic watches are kept by
 * handle and outlive such a change.
 */
#include "dialup/linux/NmDialupService.h"

#include "dialup/linux/NmErrors.h"
#include "dialup/linux/NmSecretAgent.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QTimer>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <algorithm>

namespace morvane {

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString kProfileInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString kActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kStatisticsInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Device.Statistics");
const QString kRefreshRate = QStringLiteral("RefreshRateMs");

// The tick's second: NetworkManager refreshes the counters no more often than that.
constexpr uint kTrafficRefreshMs = 1000;

// NMActiveConnectionState
constexpr uint kActivated = 2;
constexpr uint kDeactivating = 3;
constexpr uint kDeactivated = 4;
constexpr int kMeteredYes = 1; // NMMetered of a profile

// Blocking calls hold up the calling thread, so they get a much shorter limit than the
// asynchronous ones.
constexpr int kLoadTimeoutMs = 3000;
constexpr int kCallTimeoutMs = 25000;
constexpr int kRetryLoadMs = 5000;
// Counted from the failure. The entry goes at the first enumeration after that, provided
// NetworkManager no longer lists its path.
constexpr qint64 kKeepFailureMs = 60000;
// Bridges the gap between a device's failure and the activation's own report or details; a longer
// time would let an old failure be blamed on a later dial.
constexpr qint64 kKeepDeviceFailureMs = 10000;

// Properties.Get wraps its value in a QDBusVariant, while a method's own list or a value out of
// GetAll's map comes without one; both forms are accepted. A missing value gives an empty list.
QStringList ToPaths(QVariant value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    QStringList paths;
    for (const QDBusObjectPath &p : qdbus_cast<QList<QDBusObjectPath>>(value))
        paths.append(p.path());
    return paths;
}

// A profile counts by its type or by being marked metered, whatever its type: a Wi-Fi profile with
// metered set to 1 is listed, one with 0 or without the key is not.
bool IsDialupProfile(const TNmSettings &settings) {
    const QVariantMap connection = settings.value(QStringLiteral("connection"));
    const QString type = connection.value(QStringLiteral("type")).toString();
    static const QStringList kinds{QStringLiteral("gsm"), QStringLiteral("cdma"),
                                   QStringLiteral("pppoe"), QStringLiteral("bluetooth")};
    return kinds.contains(type) ||
           connection.value(QStringLiteral("metered")).toInt() == kMeteredYes;
}

} // namespace

TNmDialupService::TNmDialupService(QDBusConnection bus, QObject *parent)
    : QObject(parent), bus_(std::move(bus)) {
    qDBusRegisterMetaType<TNmSettings>();
    // Must exist before OwnerChanged, which registers it. The lambda reads owner_ at each call, so
    // the agent sees the current owner and not the one of this moment.
    agent_ = std::make_unique<TNmSecretAgent>(bus_, [this] { return owner_; });

    // The subscriptions are made before the first load at the end, so that a change between the
    // snapshot and a later subscription cannot be missed.
    bus_.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(OnManagerPropertiesChanged(QString, QVariantMap, QStringList)));
    // Any path: every active connection emits it.
    bus_.connect(kService, QString(), kActiveInterface, QStringLiteral("StateChanged"), this,
                 SLOT(OnActiveStateChanged(uint, uint, QDBusMessage)));
    // The device's reason says what failed (PPP, the modem, the SIM) where the connection's
    // reason only says that its device went down.
    bus_.connect(kService, QString(), kDeviceInterface, QStringLiteral("StateChanged"), this,
                 SLOT(OnDeviceStateChanged(uint, uint, uint, QDBusMessage)));
    bus_.connect(kService, kSettingsPath, kSettingsInterface, QStringLiteral("NewConnection"), this,
                 SLOT(OnProfileAdded(QDBusObjectPath)));
    bus_.connect(kService, kSettingsPath, kSettingsInterface, QStringLiteral("ConnectionRemoved"),
                 this, SLOT(OnProfileRemoved(QDBusObjectPath)));
    bus_.connect(kService, QString(), kProfileInterface, QStringLiteral("Updated"), this,
                 SLOT(OnProfileUpdated(QDBusMessage)));

    watcher_ = std::make_unique<QDBusServiceWatcher>(kService, bus_,
                                                     QDBusServiceWatcher::WatchForOwnerChange);
    // Later owners turn up while the program is running, so their snapshot is loaded without
    // blocking.
    connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                OwnerChanged(newOwner, false);
            });
    // The watcher reports only changes, so an owner that is already there has to be asked for. Its
    // snapshot is loaded with blocking calls, so that the caches are filled when the constructor
    // returns.
    if (bus_.isConnected() && bus_.interface()) {
        const QDBusReply<QString> owner = bus_.interface()->serviceOwner(kService);
        if (owner.isValid()) OwnerChanged(owner.value(), true);
    }
}

TNmDialupService::~TNmDialupService() = default;

// An empty newOwner means that the service left the bus. The generation moves first, so that
// replies on their way to the old caches are dropped, and owner_ is set before the agent
// registers, since the agent's callback reads it. A repeat of the present owner is ignored, or it
// would throw away a fresh snapshot.
void TNmDialupService::OwnerChanged(const QString &newOwner, bool blocking) {
    if (newOwner == owner_ && present_) return;
    ++generation_;
    owner_ = newOwner;
    present_ = !newOwner.isEmpty();
    answered_ = false;
    profiles_.clear();
    actives_.clear(); // a NetworkManager that went away took its connections along
    deviceFailures_.clear();
    // Its devices went with it: what was counted stays, nothing more comes.
    for (TrafficWatch &w : watches_) {
        w.traffic.state = TRasTraffic::State::Unavailable;
        // The rate was changed in the owner that is gone. Without a kept rate, ending the watch
        // writes nothing to the new one.
        w.keptRate.reset();
    }
    if (!present_) return;

    // A registration ends with the NetworkManager it was made with, so a new owner needs a new
    // one.
    agent_->Register();
    LoadSnapshot(blocking);
}

// Profiles are asked for before active connections, so that in a blocking load FetchActive already
// finds the profile that decides the dialup flag. In an asynchronous load the answers may come in
// either order, and FetchProfile then corrects the activations that came first.
void TNmDialupService::LoadSnapshot(bool blocking) {
    Call(QDBusMessage::createMethodCall(kService, kSettingsPath, kSettingsInterface,
                                        QStringLiteral("ListConnections")),
         blocking, [this, blocking](const QDBusMessage &reply) {
             if (reply.type() != QDBusMessage::ReplyMessage) {
                 // A NetworkManager too busy to answer at start-up is asked again, or its
                 // profiles would stay unknown until it restarts.
                 QTimer::singleShot(kRetryLoadMs, this, [this, generation = generation_] {
                     // The captured generation ties the retry to the owner that did not answer; a
                     // newer owner has begun its own load.
                     if (generation == generation_ && present_ && !answered_)
                         LoadSnapshot(false);
                 });
                 return;
             }
             // Set by the list itself and not by the profiles in it, so an empty phonebook is an
             // answer too.
             answered_ = true;
             for (const QString &path : ToPaths(reply.arguments().value(0)))
                 FetchProfile(path, blocking);
         });
    QDBusMessage get =
        QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    get << kInterface << QStringLiteral("ActiveConnections");
    Call(get, blocking, [this, blocking](const QDBusMessage &reply) {
        if (reply.type() == QDBusMessage::ReplyMessage)
            SyncActives(ToPaths(reply.arguments().value(0)), blocking);
    });
}

// Passes done whatever comes back, an error reply included, so callers must check the type. The
// generation is noted before sending, and done does not run at all if the owner changed meanwhile.
// A blocking call runs done before returning; otherwise it runs later from the event loop, so it
// must capture by value whatever belongs to the caller's stack.
void TNmDialupService::Call(const QDBusMessage &message, bool blocking, Reply done) {
    const quint64 generation = generation_;
    if (blocking) {
        const QDBusMessage reply = bus_.call(message, QDBus::Block, kLoadTimeoutMs);
        if (generation == generation_) done(reply);
        return;
    }
    // The service is both the watcher's parent and the context of the connection, so a reply that
    // comes after its destruction runs nothing.
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation, done = std::move(done)](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                if (generation == generation_) done(w->reply());
            });
}

// Reads one profile and replaces its cache entry, for the first load, a new profile and an edit
// alike. A profile without an id is not offered, since dialing goes by name.
void TNmDialupService::FetchProfile(const QString &path, bool blocking) {
    Call(
        QDBusMessage::createMethodCall(kService, path, kProfileInterface,
                                       QStringLiteral("GetSettings")),
        blocking, [this, path](const QDBusMessage &reply) {
            if (reply.type() != QDBusMessage::ReplyMessage) return;
            const auto settings = qdbus_cast<TNmSettings>(reply.arguments().value(0));
            Profile profile;
            profile.id =
                settings.value(QStringLiteral("connection")).value(QStringLiteral("id")).toString();
            profile.dialup = IsDialupProfile(settings) && !profile.id.isEmpty();
            profiles_.insert(path, profile);
            // Activations whose details came before their profile get the flag now. Failed ones
            // keep theirs, so that editing a profile does not make a reported failure vanish.
            for (Active &a : actives_)
                if (a.profilePath == path && !IsRasError(a.error)) a.dialup = profile.dialup;
        });
}

// Brings actives_ in line with the complete list of paths. With /A up and /B failed in the cache
// and only /C in the list, /A is erased and its password withdrawn, /B loses its path but stays
// visible as a failure, and /C gets a handle and is fetched.
void TNmDialupService::SyncActives(const QStringList &paths, bool blocking) {
    for (auto it = actives_.begin(); it != actives_.end();) {
        // An empty path marks a failure kept for display. It has no counterpart in the list and is
        // left to ForgetExpired, a new dial or a hang-up.
        if (it->path.isEmpty() || paths.contains(it->path)) {
            ++it;
        } else if (IsRasError(it->error)) {
            it->path.clear(); // gone from NetworkManager; the failure stays visible
            ++it;
        } else {
            ActivationEnded(it->profilePath);
            it = actives_.erase(it);
        }
    }
    for (const QString &path : paths) {
        if (FindActive(path)) continue;
        Active a;
        // The counter is not restarted when the owner changes, so a handle from before finds
        // nothing instead of another connection.
        a.handle = nextHandle_++;
        a.path = path;
        // Appended before the fetch, because FetchActive finds the entry by its path and, in a
        // blocking load, does so before it returns.
        actives_.append(a);
        FetchActive(path, blocking);
    }
}

void TNmDialupService::FetchActive(const QString &path, bool blocking) {
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("GetAll"));
    getAll << kActiveInterface;
    Call(getAll, blocking, [this, path](const QDBusMessage &reply) {
        // Looked up again by path when the answer comes: the list may have changed since the
        // request, and a pointer into it would no longer hold.
        Active *a = FindActive(path);
        if (!a || reply.type() != QDBusMessage::ReplyMessage) return;
        const auto props = qdbus_cast<QVariantMap>(reply.arguments().value(0));
        a->profilePath = props.value(QStringLiteral("Connection")).value<QDBusObjectPath>().path();
        a->name = props.value(QStringLiteral("Id")).toString();
        a->devices = ToPaths(props.value(QStringLiteral("Devices")));
        // Signals sent before this answer have already arrived: the answer is the newer state.
        a->state = props.value(QStringLiteral("State")).toUInt();
        if (a->state == kActivated) a->wasActivated = true;
        // A profile that has not been read yet leaves the flag false until FetchProfile sets it.
        const auto profile = profiles_.constFind(a->profilePath);
        a->dialup = profile != profiles_.constEnd() && profile->dialup;
        // An activation can fail on its device and end before this answer: the device's reason,
        // kept when its failure came, is found only now that the devices are known.
        if (!a->wasActivated && !a->hungUp && a->error >= kNmReasonErrorBase &&
            a->error < kNmReasonErrorBase + 100)
            a->error = FailureCode(*a, a->error - kNmReasonErrorBase);
    });
}

// The pointer leads into actives_ and holds only until the list is next appended to or trimmed.
// Entries without a path are skipped, so an empty path cannot match a kept failure.
TNmDialupService::Active *TNmDialupService::FindActive(const QString &path) {
    for (Active &a : actives_)
        if (!a.path.isEmpty() && a.path == path) return &a;
    return nullptr;
}

// Unlike FindActive, this also finds failures that have lost their path or never had one.
TNmDialupService::Active *TNmDialupService::FindHandle(TRasHandle handle) {
    for (Active &a : actives_)
        if (a.handle == handle) return &a;
    return nullptr;
}

// Makes an entry for a dial that got no activation. RasDial returns nothing, so the caller learns
// of the failure by enumerating: an unknown name, say, is listed under the name as dialed with
// kNmErrorNoProfile for 60 seconds.
void TNmDialupService::AddFailure(const QString &name, const QString &profilePath, quint32 code) {
    Active a;
    a.handle = nextHandle_++;
    a.name = name;
    a.profilePath = profilePath;
    a.dialup = true;
    a.error = code;
    a.forgetAt = QDeadlineTimer(kKeepFailureMs);
    actives_.append(a);
}

// An activation whose details have not arrived has no profile path, and the agent's offers go by
// that path.
void TNmDialupService::ActivationEnded(const QString &profilePath) {
    if (!profilePath.isEmpty()) agent_->Withdraw(profilePath);
}

// Runs with each enumeration instead of on a timer. An expired failure that still has a path is
// kept, since SyncActives would otherwise take that path for a new connection and list it again.
void TNmDialupService::ForgetExpired() {
    actives_.removeIf([](const Active &a) {
        return a.path.isEmpty() && IsRasError(a.error) && a.forgetAt.hasExpired();
    });
}

void TNmDialupService::OnManagerPropertiesChanged(const QString &interface,
                                                  const QVariantMap &changed, const QStringList &) {
    // The signal carries only the properties that changed, but the list itself is complete, so
    // SyncActives can also tell from it what is gone.
    const auto it = changed.constFind(QStringLiteral("ActiveConnections"));
    if (interface == kInterface && it != changed.constEnd()) SyncActives(ToPaths(*it), false);
}

void TNmDialupService::OnActiveStateChanged(uint state, uint reason, const QDBusMessage &message) {
    Active *a = FindActive(message.path());
    // An activation not tracked yet gets its state from FetchActive once it is listed.
    if (!a) return;
    a->state = state;
    if (state == kActivated) {
        a->wasActivated = true;
        ActivationEnded(a->profilePath); // the password was for this activation only
    } else if (state == kDeactivated) {
        // Ending before it was ever up is a failed dial, unless someone hung up.
        if (!a->wasActivated && !a->hungUp && reason != kNmReasonUserDisconnected) {
            a->error = FailureCode(*a, reason);
            a->forgetAt = QDeadlineTimer(kKeepFailureMs);
        }
        // Reached by a failed dial, a hang-up and a line that dropped after being up. The last two
        // set no error, so RasEnumConnections leaves them out from here on.
        ActivationEnded(a->profilePath);
    }
}

// Prefers the device's reason: the one noted on the activation, else the first unexpired one among
// its devices. A device reason no higher than kNmDeviceReasonUnknown tells nothing, and the
// connection's reason is used. The caps keep a code inside its range: connection reason 5 gives
// kNmReasonErrorBase + 5, from which callers get 5 back by subtraction, and 250 gives
// kNmReasonErrorBase + 99.
quint32 TNmDialupService::FailureCode(const Active &a, uint reason) const {
    uint deviceReason = a.deviceReason;
    for (const QString &device : a.devices) {
        const auto f = deviceFailures_.constFind(device);
        if (deviceReason == 0 && f != deviceFailures_.constEnd() && !f->until.hasExpired())
            deviceReason = f->reason;
    }
    if (deviceReason > kNmDeviceReasonUnknown)
        return kNmDeviceReasonErrorBase + std::min(deviceReason, kNmDeviceReasonMax);
    return kNmReasonErrorBase + std::min(reason, 99u);
}

// Handles both orders of arrival. An activation whose devices are known takes the reason at once,
// and a vaguer error it already shows is worked out again; for others the reason waits in
// deviceFailures_ until FailureCode looks there.
void TNmDialupService::OnDeviceStateChanged(uint state, uint, uint reason,
                                            const QDBusMessage &message) {
    if (state != kNmDeviceStateFailed || reason <= kNmDeviceReasonUnknown) return;
    const QString device = message.path();
    // Clearing old entries at each new failure keeps the map small without a timer.
    deviceFailures_.removeIf([](const auto &it) { return it.value().until.hasExpired(); });
    deviceFailures_.insert(device, {reason, QDeadlineTimer(kKeepDeviceFailureMs)});
    for (Active &a : actives_) {
        // A line that was up or was hung up is not a failed dial. Entries made by AddFailure have
        // no devices and are passed over too, so their codes are not mistaken for connection
        // reasons.
        if (a.wasActivated || a.hungUp || !a.devices.contains(device)) continue;
        a.deviceReason = reason;
        // The connection may have reported its own, vaguer reason first.
        if (IsRasError(a.error) && a.error < kNmDeviceReasonErrorBase)
            a.error = FailureCode(a, a.error - kNmReasonErrorBase);
    }
}

// The signal brings only the path; the name and the kind come with the settings.
void TNmDialupService::OnProfileAdded(const QDBusObjectPath &path) {
    FetchProfile(path.path(), false);
}

// Activations hold their own name and flag, so a connection that is up stays listed after its
// profile is removed.
void TNmDialupService::OnProfileRemoved(const QDBusObjectPath &path) {
    profiles_.remove(path.path());
}

// The changed profile is known by the path of the message. A new name counts for the next dial,
// while activations keep the name they were listed under.
void TNmDialupService::OnProfileUpdated(const QDBusMessage &message) {
    if (profiles_.contains(message.path())) FetchProfile(message.path(), false);
}

Result<QStringList> TNmDialupService::RasEnumEntries() {
    if (!present_) return Error{NmErrorText(kNmErrorNotRunning)};
    QStringList names;
    // Several profiles may share an id. RasDial takes a name, so a name is offered once.
    for (const Profile &p : std::as_const(profiles_))
        if (p.dialup && !names.contains(p.id)) names.append(p.id);
    // Names that differ only in case are ordered by exact comparison, so that the result does not
    // depend on the order of the cache: "ISP" comes before "isp".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QList<TRasConnection> TNmDialupService::RasEnumConnections() {
    ForgetExpired();
    QList<TRasConnection> list;
    for (const Active &a : std::as_const(actives_)) {
        // An activation without a name is held back until FetchActive or RasDial supplies one.
        if (a.hungUp || !a.dialup || a.name.isEmpty()) continue;
        // Like a hung-up dial-up line, a connection that is going down is gone already.
        if (!IsRasError(a.error) && (a.state == kDeactivating || a.state == kDeactivated)) continue;
        list.append({a.handle, a.name});
    }
    return list;
}

TRasConnStatus TNmDialupService::RasGetConnectStatus(TRasHandle handle) {
    const Active *a = FindHandle(handle);
    if (!a || a->hungUp) return {};
    // The error comes before the state, because an entry made by AddFailure never got a state from
    // NetworkManager.
    if (IsRasError(a->error)) return {a->error, false};
    // No error and not connected covers a dial that is still under way.
    return {kRasNoError, a->state == kActivated};
}

// Does not wait for the outcome, which is read through RasEnumConnections and RasGetConnectStatus.
// A dial that gets no activation is recorded by AddFailure; a later failure is recorded by
// OnActiveStateChanged.
void TNmDialupService::RasDial(const QString &entryName, const QString & /*userName*/,
                               const QString &password) {
    if (!present_) {
        AddFailure(entryName, {}, kNmErrorNotRunning);
        return;
    }
    // Exact name first, then without regard to case; among profiles of the same name the
    // first by path, so that the choice does not depend on hashing.
    QStringList paths = profiles_.keys();
    std::sort(paths.begin(), paths.end());
    QString profilePath;
    // With "ISP" at path /9 and "isp" at /2, dialing "ISP" takes /9 in the first pass. Dialing
    // "Isp" matches neither there, and the second pass takes /2, the first in text order.
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const QString &path : std::as_const(paths)) {
            const Profile &p = profiles_[path];
            if (p.dialup && p.id.compare(entryName, cs) == 0) {
                profilePath = path;
                break;
            }
        }
        if (!profilePath.isEmpty()) break;
    }
    if (profilePath.isEmpty()) {
        AddFailure(entryName, {}, kNmErrorNoProfile);
        return;
    }
    // The profile's own spelling, so that the connection is listed as the phonebook has it and not
    // as it was typed.
    const QString name = profiles_.value(profilePath).id;
    // This attempt replaces an earlier failure of the same profile.
    actives_.removeIf([&](const Active &a) {
        return a.path.isEmpty() && a.profilePath == profilePath && IsRasError(a.error);
    });
    // The offer must be in place before the activation starts, since NetworkManager asks its
    // agents for secrets while activating.
    agent_->Offer(profilePath, password);

    QDBusMessage activate = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("ActivateConnection"));
    // Profile, device and specific object; "/" for the last two leaves the choice to
    // NetworkManager.
    activate << QVariant::fromValue(QDBusObjectPath(profilePath))
             << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))
             << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
    Call(activate, false, [this, profilePath, name](const QDBusMessage &reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            // Without an activation path no state signal can be matched to this dial and end the
            // offer, so it is withdrawn here.
            agent_->Withdraw(profilePath);
            AddFailure(name, profilePath, kNmErrorRefused);
            return;
        }
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        if (path.isEmpty() || path == QLatin1String("/")) return;
        // The answer may come before the change of the list of active connections.
        if (!FindActive(path)) {
            Active a;
            a.handle = nextHandle_++;
            a.path = path;
            actives_.append(a);
            FetchActive(path, false);
        }
        // Looked up after the append, which may move the elements. It is not null: the entry was
        // there or has just been added.
        Active *a = FindActive(path);
        // Filled from what was dialed, so that the connection is listed before FetchActive
        // answers. An entry that has its profile path already got its details from NetworkManager
        // and keeps them.
        if (a->profilePath.isEmpty()) {
            a->profilePath = profilePath;
            a->name = name;
            a->dialup = true;
        }
    });
}

// A failed dial is just removed from the list. A live connection is hidden at once and leaves the
// list when SyncActives finds its path gone.
void TNmDialupService::RasHangUp(TRasHandle handle) {
    Active *a = FindHandle(handle);
    if (!a) return;
    if (a->path.isEmpty() || IsRasError(a->error)) {
        actives_.removeIf([handle](const Active &x) { return x.handle == handle; });
        return;
    }
    // Set before the request, so that the end it brings about is not recorded as a failed dial
    // when the line was still connecting.
    a->hungUp = true;
    ActivationEnded(a->profilePath);
    QDBusMessage deactivate = QDBusMessage::createMethodCall(
        kService, kPath, kInterface, QStringLiteral("DeactivateConnection"));
    deactivate << QVariant::fromValue(QDBusObjectPath(a->path));
    Call(deactivate, false, [this, path = a->path](const QDBusMessage &reply) {
        // Refused (not permitted, say): the connection is still up and shows again.
        if (reply.type() == QDBusMessage::ErrorMessage)
            if (Active *still = FindActive(path)) still->hungUp = false;
    });
}

QString TNmDialupService::RasGetErrorString(quint32 code) { return NmErrorText(code); }

// Handle and device must both match, so a reply for a watch that has ended, or that was started
// again on another device, finds nothing.
TNmDialupService::TrafficWatch *TNmDialupService::FindWatch(TRasHandle handle,
                                                            const QString &device) {
    const auto it = watches_.find(handle);
    return it != watches_.end() && it->device == device ? &*it : nullptr;
}

// Switched on, a watch starts as Waiting, has the refresh rate raised if needed, and turns to
// Counting with the first counters. Switched off, it ends the subscription and puts back the rate
// it replaced.
void TNmDialupService::RasWatchTraffic(TRasHandle handle, bool on) {
    if (!on) {
        const auto it = watches_.constFind(handle);
        if (it == watches_.constEnd()) return;
        // Copied because the erase ends the iterator, while the device and the rate are still
        // needed.
        const TrafficWatch w = *it;
        watches_.erase(it);
        if (w.device.isEmpty()) return;
        bus_.disconnect(kService, w.device, kProperties, QStringLiteral("PropertiesChanged"), this,
                        SLOT(OnStatisticsChanged(QString, QVariantMap, QStringList, QDBusMessage)));
        // Set only if this watch changed the rate; a rate that was fast enough already is left
        // alone.
        if (w.keptRate) {
            QDBusMessage set = QDBusMessage::createMethodCall(kService, w.device, kProperties,
                                                              QStringLiteral("Set"));
            set << kStatisticsInterface << kRefreshRate
                << QVariant::fromValue(QDBusVariant(QVariant::fromValue(*w.keptRate)));
            Call(set, false, [](const QDBusMessage &) {});
        }
        return;
    }
    TrafficWatch w;
    const Active *a = FindHandle(handle);
    if (!present_ || !a || a->devices.isEmpty()) {
        watches_.insert(handle, w); // Unavailable
        return;
    }
    w.device = a->devices.first();
    w.traffic.state = TRasTraffic::State::Waiting;
    // Inserted before the calls, since their replies look the watch up.
    watches_.insert(handle, w);
    bus_.connect(kService, w.device, kProperties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(OnStatisticsChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(kService, w.device, kProperties, QStringLiteral("GetAll"));
    getAll << kStatisticsInterface;
    Call(getAll, false, [this, handle, device = w.device](const QDBusMessage &reply) {
        TrafficWatch *watch = FindWatch(handle, device);
        if (!watch) return;
        if (reply.type() != QDBusMessage::ReplyMessage) {
            watch->traffic.state = TRasTraffic::State::Unavailable;
            return;
        }
        const auto props = qdbus_cast<QVariantMap>(reply.arguments().value(0));
        const uint rate = props.value(kRefreshRate).toUInt();
        // A rate of 500 or 1000 is fast enough and stays. With 5000, or with 0, which means no
        // refreshing, 1000 is written and the old value is kept for the end of the watch.
        if (rate != 0 && rate <= kTrafficRefreshMs) {
            StatisticsRead(handle, device, props); // someone keeps them current already
            return;
        }
        QDBusMessage set =
            QDBusMessage::createMethodCall(kService, device, kProperties, QStringLiteral("Set"));
        set << kStatisticsInterface << kRefreshRate
            << QVariant::fromValue(QDBusVariant(QVariant::fromValue(kTrafficRefreshMs)));
        Call(set, false, [this, handle, device, rate](const QDBusMessage &answer) {
            TrafficWatch *watch = FindWatch(handle, device);
            if (!watch) return;
            if (answer.type() != QDBusMessage::ReplyMessage) {
                // Not permitted (polkit), or no such property: this session has no volume.
                watch->traffic.state = TRasTraffic::State::Unavailable;
                return;
            }
            watch->keptRate = rate;
            RateWritten(handle, device, answer);
        });
    });
}

// Reads the counters instead of waiting for a signal: on an idle device nothing changes, and the
// watch could stay in Waiting.
void TNmDialupService::RateWritten(TRasHandle handle, const QString &device, const QDBusMessage &) {
    // The counters as refreshed for the new rate are the session's start.
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(kService, device, kProperties, QStringLiteral("GetAll"));
    getAll << kStatisticsInterface;
    Call(getAll, false, [this, handle, device](const QDBusMessage &reply) {
        TrafficWatch *watch = FindWatch(handle, device);
        if (!watch) return;
        if (reply.type() != QDBusMessage::ReplyMessage) {
            watch->traffic.state = TRasTraffic::State::Unavailable;
            return;
        }
        StatisticsRead(handle, device, qdbus_cast<QVariantMap>(reply.arguments().value(0)));
    });
}

// Takes a full read or a signal that holds only what changed: RxBytes alone updates received and
// leaves sent as it was. An Unavailable watch stays so until it is started again, so a late signal
// cannot revive it.
void TNmDialupService::StatisticsRead(TRasHandle handle, const QString &device,
                                      const QVariantMap &props) {
    TrafficWatch *watch = FindWatch(handle, device);
    if (!watch || watch->traffic.state == TRasTraffic::State::Unavailable) return;
    const auto rx = props.constFind(QStringLiteral("RxBytes"));
    const auto tx = props.constFind(QStringLiteral("TxBytes"));
    if (rx == props.constEnd() && tx == props.constEnd()) return;
    if (rx != props.constEnd()) watch->traffic.received = rx->toULongLong();
    if (tx != props.constEnd()) watch->traffic.sent = tx->toULongLong();
    watch->traffic.state = TRasTraffic::State::Counting;
}

void TNmDialupService::OnStatisticsChanged(const QString &interface, const QVariantMap &changed,
                                           const QStringList &, const QDBusMessage &message) {
    // The subscription is for the device's path, where changes of its other interfaces are
    // signalled too.
    if (interface != kStatisticsInterface) return;
    // Goes on after a match, since several handles may watch the same device.
    for (auto it = watches_.begin(); it != watches_.end(); ++it)
        if (it->device == message.path()) StatisticsRead(it.key(), it->device, changed);
}

// Answers from the last counters received, which stay readable after the watch turns Unavailable.
TRasTraffic TNmDialupService::RasGetTraffic(TRasHandle handle) {
    const auto it = watches_.constFind(handle);
    return it == watches_.constEnd() ? TRasTraffic{} : it->traffic;
}

} // namespace morvane
