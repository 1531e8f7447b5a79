/*
 * Answers the program's polls from the simulated state file and writes dials and hang-ups into it.
 * Current() keeps the last parsed state in read_ with a stamp of the file, and the status and
 * traffic calls look handles up in that copy. Dial and hang-up go through the store's Update and
 * drop the stamp, so the next poll reads the file again.
 */
#include "dialup/SimDialupService.h"
#include "base/Shown.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

namespace morvane {

// filePath_ is made from store_, so store_ must stay declared before it in the class.
TSimDialupService::TSimDialupService(QString folder, EpochMs nowMs)
    : store_(std::move(folder)), filePath_(QFile::encodeName(store_.FilePath())),
      nowMs_(std::move(nowMs)) {
    if (!nowMs_) nowMs_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

Result<TSimState> TSimDialupService::Current() {
    // Keeps exists = false when stat fails, so a missing file has a stamp that can match too.
    FileStamp stamp;
    struct stat st {};
    if (::stat(filePath_.constData(), &st) == 0) {
        stamp = {true,
                 static_cast<quint64>(st.st_dev),
                 static_cast<quint64>(st.st_ino),
                 static_cast<qint64>(st.st_size),
                 qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                 qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
    }
    if (readStamp_ && *readStamp_ == stamp) return read_;
    // A write between the stat and the read leaves the older stamp: the next call reads again.
    Result<TSimState> state = store_.Read();
    if (!state) {
        // With no stamp the next call tries again; read_ still holds the last state that could be
        // read.
        readStamp_.reset();
        return state;
    }
    read_ = *state;
    readStamp_ = stamp;
    return state;
}

Result<QStringList> TSimDialupService::RasEnumEntries() {
    Result<TSimState> state = Current();
    if (!state) return Error{state.error()};
    QStringList names;
    for (const TSimEntry &e : state->entries)
        names.append(e.name);
    return names;
}

QList<TRasConnection> TSimDialupService::RasEnumConnections() {
    QList<TRasConnection> list;
    // Cleared before the read, so a failed read leaves no handle marked as just listed.
    listedUnasked_.clear();
    Result<TSimState> state = Current();
    if (!state) return list;
    for (const TSimConnection &c : state->connections) {
        list.append({c.handle, c.entryName});
        listedUnasked_.append(c.handle);
    }
    return list;
}

// removeOne tests the mark and uses it up: after a listing of 7 and 8 the first question about 7
// costs no stat, a second one goes through Current().
TRasConnStatus TSimDialupService::RasGetConnectStatus(TRasHandle handle) {
    // Listed by the enumeration before it: the file as that read it. Current() keeps read_.
    if (!listedUnasked_.removeOne(handle) && !Current()) return {};
    // Nothing is written when a dial completes: the clock read here turns connecting into
    // connected or failed.
    for (const TSimConnection &c : read_.connections)
        if (c.handle == handle) return c.StatusAt(nowMs_());
    return {};
}

void TSimDialupService::RasDial(const QString &entryName, const QString &userName,
                                const QString & /*password: the simulation checks none*/) {
    const qint64 now = nowMs_();
    // Both are dropped, or the next question could be answered from the state before the dial.
    readStamp_.reset();
    listedUnasked_.clear();
    // Like the real service, a dial that cannot start still shows up as a failed connection.
    (void)store_.Update([&](TSimState &state) -> Status {
        // Set before the checks, so it is saved even when the entry is missing or already has a
        // connection.
        state.lastDial = TSimLastDial{entryName, userName};
        const TSimEntry *entry = state.FindEntry(entryName);
        if (!entry) {
            // Ready at once, so the next poll already sees the error.
            state.AddConnection(entryName, now, kSimErrorEntryNotFound);
            return {};
        }
        if (state.HasConnectionOf(entry->name)) return {}; // already dialed or connected
        state.AddConnection(entry->name, now + entry->delayMs, entry->failCode);
        return {};
    });
}

void TSimDialupService::RasHangUp(TRasHandle handle) {
    readStamp_.reset();
    listedUnasked_.clear();
    (void)store_.Update([&](TSimState &state) -> Status {
        state.connections.removeIf(
            [handle](const TSimConnection &c) { return c.handle == handle; });
        return {};
    });
}

QString TSimDialupService::RasGetErrorString(quint32 code) { return SimErrorText(code); }

// A handle that is not in read_ gives the default: Unavailable, with zero counts.
TRasTraffic TSimDialupService::RasGetTraffic(TRasHandle handle) {
    for (const TSimConnection &c : read_.connections)
        if (c.handle == handle) return c.TrafficAt(nowMs_());
    return {};
}

// The fixed texts are only marked for translation and returned in English; the default is
// translated here, before the number is filled in.
QString SimErrorText(quint32 code) {
    switch (code) {
    case 602:
        return QStringLiteral(
            QT_TRANSLATE_NOOP("Morvane", "The port is already in use by another connection."));
    case kSimErrorEntryNotFound:
        return QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "The phonebook entry does not exist."));
    case 629:
        return QStringLiteral(
            QT_TRANSLATE_NOOP("Morvane", "The remote computer closed the connection."));
    case 676:
        return QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "The line is busy."));
    case 678:
        return QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "The remote computer does not answer."));
    case 680:
        return QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "There is no dial tone."));
    case 691:
        return QStringLiteral(
            QT_TRANSLATE_NOOP("Morvane", "The user name or the password was not accepted."));
    case 718:
        return QStringLiteral(
            QT_TRANSLATE_NOOP("Morvane", "The remote computer did not respond in time."));
    default:
        return QCoreApplication::translate("Morvane", "Dial-up error %1.").arg(code);
    }
}

} // namespace morvane
