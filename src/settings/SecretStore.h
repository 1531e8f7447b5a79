#pragma once

#include "base/Result.h"

#include <QString>

namespace morvane {

// The desktop's store of secrets (the dial passwords), keyed by the connection's name. Calls may
// wait a few seconds for the store to answer, never longer.
class ISecretStore {
  public:
    virtual ~ISecretStore() = default;
    // The secret kept under key, empty when there is none; an error when no store answers.
    virtual Result<QString> Read(const QString &key) = 0;
    virtual Status Write(const QString &key, const QString &secret) = 0;
    // Removing a key that holds nothing is no error.
    virtual Status Remove(const QString &key) = 0;
};

} // namespace morvane
