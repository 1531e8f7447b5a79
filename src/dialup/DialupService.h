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

// The byte counters of a connection as the service keeps them: only differences between two
// readings of one watch mean something (a counter may start anywhere, and may start again).
struct TRasTraffic {
    enum class State {
        Waiting,     // the watch has begun; the service has no fresh counters yet
        Counting,    // received and sent are current
        Unavailable, // the service cannot count this connection
    };
    State state = State::Unavailable;
    quint64 received = 0;
    quint64 sent = 0;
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

    // Byte counters of a connection, for as long as a session watches it. A service that must
    // ask for its counters to be kept current does so between the two watch calls and puts back
    // what it changed at the end. A service without counters keeps these defaults.
    virtual void RasWatchTraffic(TRasHandle /*handle*/, bool /*on*/) {}
    // The last counters the service has, without waiting for it.
    virtual TRasTraffic RasGetTraffic(TRasHandle /*handle*/) { return {}; }
};

} // namespace morvane
