#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace morvane {

using TNmSettings = QMap<QString, QVariantMap>;

// A NetworkManager secret agent that knows one thing: the password given to the program's own
// dial, for that activation only. NetworkManager asks agents for secrets a profile does not keep
// (password "not saved" or "agent-owned"); this one answers only NetworkManager itself, only for
// a profile the program is dialing, and never stores anything. Everything else is left to the
// desktop's own agent.
class TNmSecretAgent final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.SecretAgent")
  public:
    // nmOwner: the unique bus name NetworkManager has now (empty while it is away).
    TNmSecretAgent(QDBusConnection bus, std::function<QString()> nmOwner,
                   QObject *parent = nullptr);
    ~TNmSecretAgent() override;

    bool Exported() const { return exported_; }
    // Registers with NetworkManager's agent manager, asking again every few seconds until it
    // accepts: a NetworkManager that just took its bus name may not have its agent manager yet.
    // Call again after each restart of it; an earlier round of asking then stops.
    void Register();
    bool Registered() const { return registered_; }
    static constexpr int kRegisterRetryMs = 2000;
    void Offer(const QString &profilePath, const QString &password);
    void Withdraw(const QString &profilePath);
    bool HasOffer(const QString &profilePath) const { return offers_.contains(profilePath); }

  public Q_SLOTS:
    TNmSettings GetSecrets(const TNmSettings &connection, const QDBusObjectPath &connectionPath,
                           const QString &settingName, const QStringList &hints, uint flags);
    void CancelGetSecrets(const QDBusObjectPath &connectionPath, const QString &settingName);
    void SaveSecrets(const TNmSettings &connection, const QDBusObjectPath &connectionPath);
    void DeleteSecrets(const TNmSettings &connection, const QDBusObjectPath &connectionPath);

  private:
    bool FromNetworkManager();

    QDBusConnection bus_;
    std::function<QString()> nmOwner_;
    QHash<QString, QString> offers_; // profile path -> password
    bool exported_ = false;
    bool registered_ = false;
    quint64 registerRound_ = 0;
};

} // namespace morvane
