#pragma once

#include "settings/SecretStore.h"

#include <QMap>

namespace morvane::test {

// Secrets in memory; with answers cleared it behaves as a desktop without a secret store.
class MemorySecretStore final : public ISecretStore {
  public:
    Result<QString> Read(const QString &key) override {
        ++calls;
        if (!answers) return Error{QStringLiteral("no secret store")};
        return secrets.value(key);
    }
    Status Write(const QString &key, const QString &secret) override {
        ++calls;
        if (!answers) return Error{QStringLiteral("no secret store")};
        secrets[key] = secret;
        return {};
    }
    Status Remove(const QString &key) override {
        ++calls;
        if (!answers) return Error{QStringLiteral("no secret store")};
        secrets.remove(key);
        return {};
    }

    bool answers = true;
    int calls = 0;
    QMap<QString, QString> secrets;
};

} // namespace morvane::test
