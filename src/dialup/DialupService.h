#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace morvane {

// Opaque handle of an active connection; 0 is never a connection.
using TRasHandle = quint64;

// Error codes of a connection's status that mean "no error".
constexpr quint32 kRasNoError = 0;
constexpr quint32 kRasPending = 600;

inline bool IsRasError(quint32 code) { return code != kRasNoError && code != kRasPending; }

struct TRasConnection {
    TRasHandle handle = 0;
    QString entryName;
};

struct TRasConnStatus {
    quint32 error = kRasNoError;
    bool connected = false;
};

// The six operations the program needs from the dial-up service. Every call returns at once: a
// poll never waits for the service, dial and hang-up only start their work.
class IDialupService {
  public:
    virtual ~IDialupService() = default;

    // The phonebook entries in phonebook order; an error when the service is absent.
    virtual Result<QStringList> RasEnumEntries() = 0;
    // The active connections in the service's order.
    virtual QList<TRasConnection> RasEnumConnections() = 0;
    // A handle that no longer names a connection gives no error and not connected.
    virtual TRasConnStatus RasGetConnectStatus(TRasHandle handle) = 0;
    // Starts dialing; progress and failure show up only in later polls.
    virtual void RasDial(const QString &entryName, const QString &userName,
                         const QString &password) = 0;
    virtual void RasHangUp(TRasHandle handle) = 0;
    // The text of an error code; empty when the service has none.
    virtual QString RasGetErrorString(quint32 code) = 0;
};

} // namespace morvane
