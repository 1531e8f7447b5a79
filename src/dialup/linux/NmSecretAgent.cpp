#include "dialup/linux/NmSecretAgent.h"

#include "base/AppId.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace morvane {

namespace {
const QString kAgentPath = QStringLiteral("/org/freedesktop/NetworkManager/SecretAgent");
const QString kErrorPrefix = QStringLiteral("org.freedesktop.NetworkManager.SecretAgent.");
constexpr uint kRequestNew = 0x2; // the secrets given before were wrong
} // namespace

TNmSecretAgent::TNmSecretAgent(QDBusConnection bus, std::function<QString()> nmOwner,
                               QObject *parent)
    : QObject(parent), bus_(std::move(bus)), nmOwner_(std::move(nmOwner)) {
    // Exported slots name the type by its alias; D-Bus needs it under that name too.
    qRegisterMetaType<TNmSettings>("morvane::TNmSettings");
    qRegisterMetaType<TNmSettings>("TNmSettings");
    qDBusRegisterMetaType<TNmSettings>();
    exported_ = bus_.registerObject(kAgentPath, this, QDBusConnection::ExportAllSlots);
}

TNmSecretAgent::~TNmSecretAgent() {
    if (exported_) bus_.unregisterObject(kAgentPath);
}

void TNmSecretAgent::Register() {
    if (!exported_) return;
    registered_ = false;
    const quint64 round = ++registerRound_;
    QDBusMessage msg = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"),
        QStringLiteral("/org/freedesktop/NetworkManager/AgentManager"),
        QStringLiteral("org.freedesktop.NetworkManager.AgentManager"), QStringLiteral("Register"));
    // NetworkManager knows the agent by the program's one reverse-domain name.
    msg << AppId();
    // Nothing waits for the answer: without the agent, the desktop's agent asks instead.
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(msg), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, round](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                if (round != registerRound_) return;
                if (!w->isError()) {
                    registered_ = true;
                    return;
                }
                // Asked again while NetworkManager is there; its return starts a new round.
                QTimer::singleShot(kRegisterRetryMs, this, [this, round] {
                    if (round == registerRound_ && !nmOwner_().isEmpty()) Register();
                });
            });
}

void TNmSecretAgent::Offer(const QString &profilePath, const QString &password) {
    if (password.isEmpty())
        offers_.remove(profilePath);
    else
        offers_.insert(profilePath, password);
}

void TNmSecretAgent::Withdraw(const QString &profilePath) { offers_.remove(profilePath); }

bool TNmSecretAgent::FromNetworkManager() {
    const QString owner = nmOwner_();
    if (!owner.isEmpty() && message().service() == owner) return true;
    sendErrorReply(kErrorPrefix + QStringLiteral("PermissionDenied"),
                   QStringLiteral("Only NetworkManager may ask for secrets."));
    return false;
}

TNmSettings TNmSecretAgent::GetSecrets(const TNmSettings & /*connection*/,
                                       const QDBusObjectPath &connectionPath,
                                       const QString &settingName, const QStringList & /*hints*/,
                                       uint flags) {
    if (!FromNetworkManager()) return {};
    const auto offer = offers_.constFind(connectionPath.path());
    const bool passwordSetting = settingName == QLatin1String("gsm") ||
                                 settingName == QLatin1String("cdma") ||
                                 settingName == QLatin1String("pppoe");
    // A rejected password is not offered again; the next agent may ask the user.
    if (offer == offers_.constEnd() || !passwordSetting || (flags & kRequestNew)) {
        sendErrorReply(kErrorPrefix + QStringLiteral("NoSecrets"),
                       QStringLiteral("No secrets for this connection."));
        return {};
    }
    TNmSettings reply;
    reply.insert(settingName, QVariantMap{{QStringLiteral("password"), *offer}});
    return reply;
}

void TNmSecretAgent::CancelGetSecrets(const QDBusObjectPath &, const QString &) {
    FromNetworkManager(); // every answer is immediate; nothing to cancel
}

void TNmSecretAgent::SaveSecrets(const TNmSettings &, const QDBusObjectPath &) {
    FromNetworkManager(); // never stored
}

void TNmSecretAgent::DeleteSecrets(const TNmSettings &, const QDBusObjectPath &) {
    FromNetworkManager(); // nothing stored
}

} // namespace morvane
