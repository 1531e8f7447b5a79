#include "dialup/SimDialupService.h"

#include <QDateTime>

namespace morvane {

TSimDialupService::TSimDialupService(QString folder, EpochMs nowMs)
    : store_(std::move(folder)), nowMs_(std::move(nowMs)) {
    if (!nowMs_) nowMs_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

Result<QStringList> TSimDialupService::RasEnumEntries() {
    Result<TSimState> state = store_.Read();
    if (!state) return Error{state.error()};
    QStringList names;
    for (const TSimEntry &e : state->entries)
        names.append(e.name);
    return names;
}

QList<TRasConnection> TSimDialupService::RasEnumConnections() {
    QList<TRasConnection> list;
    Result<TSimState> state = store_.Read();
    if (!state) return list;
    for (const TSimConnection &c : state->connections)
        list.append({c.handle, c.entryName});
    return list;
}

TRasConnStatus TSimDialupService::RasGetConnectStatus(TRasHandle handle) {
    Result<TSimState> state = store_.Read();
    if (!state) return {};
    for (const TSimConnection &c : state->connections)
        if (c.handle == handle) return c.StatusAt(nowMs_());
    return {};
}

void TSimDialupService::RasDial(const QString &entryName, const QString &userName,
                                const QString & /*password: the simulation checks none*/) {
    const qint64 now = nowMs_();
    // Like the real service, a dial that cannot start still shows up as a failed connection.
    (void)store_.Update([&](TSimState &state) -> Status {
        state.lastDial = TSimLastDial{entryName, userName};
        const TSimEntry *entry = state.FindEntry(entryName);
        if (!entry) {
            state.AddConnection(entryName, now, kSimErrorEntryNotFound);
            return {};
        }
        if (state.HasConnectionOf(entry->name)) return {}; // already dialed or connected
        state.AddConnection(entry->name, now + entry->delayMs, entry->failCode);
        return {};
    });
}

void TSimDialupService::RasHangUp(TRasHandle handle) {
    (void)store_.Update([&](TSimState &state) -> Status {
        state.connections.removeIf(
            [handle](const TSimConnection &c) { return c.handle == handle; });
        return {};
    });
}

QString TSimDialupService::RasGetErrorString(quint32 code) { return SimErrorText(code); }

QString SimErrorText(quint32 code) {
    switch (code) {
    case 602:
        return QStringLiteral("The port is already in use by another connection.");
    case kSimErrorEntryNotFound:
        return QStringLiteral("The phonebook entry does not exist.");
    case 629:
        return QStringLiteral("The remote computer closed the connection.");
    case 676:
        return QStringLiteral("The line is busy.");
    case 678:
        return QStringLiteral("The remote computer does not answer.");
    case 680:
        return QStringLiteral("There is no dial tone.");
    case 691:
        return QStringLiteral("The user name or the password was not accepted.");
    case 718:
        return QStringLiteral("The remote computer did not respond in time.");
    default:
        return QStringLiteral("Dial-up error %1.").arg(code);
    }
}

} // namespace morvane
