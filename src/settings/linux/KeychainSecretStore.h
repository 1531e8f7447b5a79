#pragma once

#include "settings/SecretStore.h"

namespace morvane {

// The desktop's Secret Service (GNOME Keyring, KWallet) through QtKeychain. Each call waits for
// the store's answer in a local event loop, at most timeoutMs, so a desktop without a store
// answering cannot hang the program. Nothing is ever written in the clear as a fallback.
class TKeychainSecretStore final : public ISecretStore {
  public:
    explicit TKeychainSecretStore(QString service = QStringLiteral("Morvane Pro"),
                                  int timeoutMs = 5000);

    Result<QString> Read(const QString &key) override;
    Status Write(const QString &key, const QString &secret) override;
    Status Remove(const QString &key) override;

  private:
    QString service_;
    int timeoutMs_;
};

} // namespace morvane
