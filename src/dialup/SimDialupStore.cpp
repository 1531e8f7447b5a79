/*
 * Keeps the simulated phonebook and its connections in one JSON file and works out from stored
 * times what a connection is doing. Nothing runs between calls: a connection holds the time it is
 * ready, its result code, its byte counts and its rates, and StatusAt and TrafficAt compute the
 * answer for a given moment. TSimDialupStore reads under a shared lock, while Update holds an
 * exclusive one over reading, changing and replacing, so two processes cannot undo each other's
 * changes.
 */
#include "dialup/SimDialupStore.h"

#include <cmath>
#include <optional>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvane {

// With readyAtMs 5000, 4999 is still connecting and 5000 is the result: the error in failCode, or
// connected when the code is 0 or 600.
TRasConnStatus TSimConnection::StatusAt(qint64 nowMs) const {
    if (nowMs < readyAtMs) return {kRasNoError, false};
    if (IsRasError(failCode)) return {failCode, false};
    return {kRasNoError, true};
}

namespace {
// Bytes that flow at rate per second between two times: 1000 from 2000 to 3500 gives 1500. A time
// at or before the start gives 0, so a clock set back never makes the flow negative.
qint64 FlowBytes(qint64 rate, qint64 fromMs, qint64 toMs) {
    if (rate <= 0 || toMs <= fromMs) return 0;
    // A high rate over a long time stays in range: the flow stops growing at 2^53 bytes.
    constexpr qint64 kMaxFlow = qint64(1) << 53;
    // In double, since the product of rate and milliseconds may not fit in 64 bits.
    const double bytes = double(rate) * double(toMs - fromMs) / 1000.0;
    // Compared before the cast, because converting a double beyond the range of qint64 is
    // undefined.
    return bytes >= double(kMaxFlow) ? kMaxFlow : static_cast<qint64>(bytes);
}
} // namespace

TRasTraffic TSimConnection::TrafficAt(qint64 nowMs) const {
    TRasTraffic t;
    t.state = TRasTraffic::State::Counting;
    t.received = quint64(rxBytes + FlowBytes(rxRate, rateSinceMs, nowMs));
    t.sent = quint64(txBytes + FlowBytes(txRate, rateSinceMs, nowMs));
    return t;
}

// Moves the flow so far into the fixed counters and starts it anew at nowMs; the totals at that
// moment stay the same. Needed before a rate changes.
void TSimConnection::SettleTraffic(qint64 nowMs) {
    rxBytes += FlowBytes(rxRate, rateSinceMs, nowMs);
    txBytes += FlowBytes(txRate, rateSinceMs, nowMs);
    // A start that lies ahead is kept: a connection ready at 5000 and settled at 3000 still begins
    // to flow at 5000.
    rateSinceMs = std::max(rateSinceMs, nowMs);
}

QString TSimConnection::StateText(qint64 nowMs) const {
    const TRasConnStatus s = StatusAt(nowMs);
    if (IsRasError(s.error)) return QStringLiteral("error %1").arg(s.error);
    return s.connected ? QStringLiteral("connected") : QStringLiteral("connecting");
}

// An exact match anywhere in the list wins over an earlier one that differs in case. The pointer
// goes into entries and is good only until that list changes; nullptr when nothing matches.
const TSimEntry *TSimState::FindEntry(const QString &name) const {
    for (const TSimEntry &e : entries)
        if (e.name == name) return &e;
    for (const TSimEntry &e : entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

// Looks at names only, so a failed connection that is still listed counts as well.
bool TSimState::HasConnectionOf(const QString &name) const {
    return std::any_of(connections.begin(), connections.end(), [&](const TSimConnection &c) {
        return c.entryName.compare(name, Qt::CaseInsensitive) == 0;
    });
}

TRasHandle TSimState::AddConnection(const QString &entryName, qint64 readyAtMs, quint32 failCode) {
    // The counter is saved with the state, so the handle of a removed connection is not given to a
    // later one.
    const TRasHandle handle = nextHandle++;
    TSimConnection c;
    c.handle = handle;
    c.entryName = entryName;
    c.readyAtMs = readyAtMs;
    c.failCode = failCode;
    // The flow starts when the connection is ready, so nothing is counted while it is connecting.
    c.rateSinceMs = readyAtMs;
    connections.append(c);
    return handle;
}

QByteArray TSimState::ToJson() const {
    QJsonArray es;
    for (const TSimEntry &e : entries)
        es.append(QJsonObject{{QStringLiteral("name"), e.name},
                              {QStringLiteral("delayMs"), e.delayMs},
                              {QStringLiteral("failCode"), qint64(e.failCode)}});
    QJsonArray cs;
    for (const TSimConnection &c : connections) {
        QJsonObject o{{QStringLiteral("handle"), qint64(c.handle)},
                      {QStringLiteral("entry"), c.entryName},
                      {QStringLiteral("readyAtMs"), c.readyAtMs},
                      {QStringLiteral("failCode"), qint64(c.failCode)}};
        // Written only once there is traffic, so older readers see the file they know.
        if (c.rxBytes || c.txBytes || c.rxRate || c.txRate) {
            o.insert(QStringLiteral("rxBytes"), c.rxBytes);
            o.insert(QStringLiteral("txBytes"), c.txBytes);
            o.insert(QStringLiteral("rxRate"), c.rxRate);
            o.insert(QStringLiteral("txRate"), c.txRate);
            o.insert(QStringLiteral("rateSinceMs"), c.rateSinceMs);
        }
        cs.append(o);
    }
    QJsonObject root{{QStringLiteral("entries"), es},
                     {QStringLiteral("connections"), cs},
                     {QStringLiteral("nextHandle"), qint64(nextHandle)}};
    if (lastDial)
        root.insert(QStringLiteral("lastDial"),
                    QJsonObject{{QStringLiteral("entry"), lastDial->entryName},
                                {QStringLiteral("user"), lastDial->userName}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {

// A whole number of the state file; the default when the key is missing. Out of range, not whole
// or not a number: nothing, and the file is no state file. The bounds keep sums of times exact.
constexpr double kMaxStateNumber = 9007199254740992.0; // 2^53

std::optional<qint64> WholeNumber(const QJsonObject &o, const QString &key, qint64 defaultValue,
                                  double min, double max) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) return defaultValue;
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // 2000.5 is refused. The range test is written as a negation so that NaN fails it too.
    if (!(d >= min && d <= max) || d != std::trunc(d)) return std::nullopt;
    return static_cast<qint64>(d);
}

const QString kOutOfRange = QStringLiteral("not a state file (a number is out of range)");

} // namespace

// Missing keys take defaults and a list that is not an array counts as empty, but one bad number
// refuses the whole file, so a later Update cannot write back a state that was only half
// understood.
Result<TSimState> TSimState::FromJson(const QByteArray &json) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject())
        return Error{QStringLiteral("not a state file (%1)").arg(parseError.errorString())};
    const QJsonObject root = doc.object();
    const auto time = [](const QJsonObject &o, const char *key, qint64 defaultValue) {
        return WholeNumber(o, QLatin1String(key), defaultValue, -kMaxStateNumber, kMaxStateNumber);
    };
    const auto code = [](const QJsonObject &o) {
        // The bound is the largest quint32, so the casts below keep the value.
        return WholeNumber(o, QStringLiteral("failCode"), 0, 0, 4294967295.0);
    };
    const auto handleOf = [](const QJsonObject &o, const char *key, qint64 defaultValue) {
        return WholeNumber(o, QLatin1String(key), defaultValue, 0, kMaxStateNumber);
    };
    TSimState state;
    for (const QJsonValue &v : root.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        // An entry without a name could not be dialed; it is skipped before its numbers are
        // checked.
        if (name.isEmpty()) continue;
        const std::optional<qint64> delayMs = time(o, "delayMs", 2000);
        const std::optional<qint64> failCode = code(o);
        if (!delayMs || !failCode) return Error{kOutOfRange};
        state.entries.append({name, *delayMs, quint32(*failCode)});
    }
    for (const QJsonValue &v : root.value(QStringLiteral("connections")).toArray()) {
        const QJsonObject o = v.toObject();
        const std::optional<qint64> handle = handleOf(o, "handle", 0);
        const std::optional<qint64> readyAtMs = time(o, "readyAtMs", 0);
        const std::optional<qint64> failCode = code(o);
        const auto bytes = [&](const char *key) {
            return WholeNumber(o, QLatin1String(key), 0, 0, kMaxStateNumber);
        };
        const std::optional<qint64> rx = bytes("rxBytes"), tx = bytes("txBytes"),
                                    rxRate = bytes("rxRate"), txRate = bytes("txRate");
        // Files without traffic carry no rateSinceMs; the ready time takes its place, as in
        // AddConnection. value_or only bridges a bad readyAtMs until the check below.
        const std::optional<qint64> since = time(o, "rateSinceMs", readyAtMs.value_or(0));
        if (!handle || !readyAtMs || !failCode || !rx || !tx || !rxRate || !txRate || !since)
            return Error{kOutOfRange};
        // 0 is never a connection, and it is also what a missing handle reads as.
        if (*handle == 0) continue;
        TSimConnection c;
        c.handle = TRasHandle(*handle);
        c.entryName = o.value(QStringLiteral("entry")).toString();
        c.readyAtMs = *readyAtMs;
        c.failCode = quint32(*failCode);
        c.rxBytes = *rx;
        c.txBytes = *tx;
        c.rxRate = *rxRate;
        c.txRate = *txRate;
        c.rateSinceMs = *since;
        state.connections.append(c);
    }
    const std::optional<qint64> nextHandle = handleOf(root, "nextHandle", 1);
    if (!nextHandle) return Error{kOutOfRange};
    state.nextHandle = std::max<TRasHandle>(1, TRasHandle(*nextHandle));
    // A counter that lags behind would give out a handle in use: nextHandle 3 with a connection 7
    // becomes 8.
    for (const TSimConnection &c : state.connections)
        state.nextHandle = std::max(state.nextHandle, c.handle + 1);
    const QJsonValue last = root.value(QStringLiteral("lastDial"));
    if (last.isObject())
        state.lastDial = TSimLastDial{last.toObject().value(QStringLiteral("entry")).toString(),
                                      last.toObject().value(QStringLiteral("user")).toString()};
    return state;
}

namespace {

// Holds an flock on the lock file for its lifetime. Without a lock file (a folder the user may
// only read) reading still works; writing fails anyway.
class FileLock {
  public:
    // Waits until the lock is free. When the file cannot be opened for writing or created, an
    // existing one is opened read-only, which is enough for flock.
    FileLock(const QString &path, bool exclusive) {
        const QByteArray name = QFile::encodeName(path);
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile; an inherited copy
        // would hold the lock after this object is gone.
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        int rc;
        // A signal can interrupt the wait, which then starts again.
        do {
            rc = ::flock(fd_, exclusive ? LOCK_EX : LOCK_SH);
        } while (rc != 0 && errno == EINTR);
        locked_ = rc == 0;
    }
    ~FileLock() {
        // Closing the descriptor also releases the lock.
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    bool Locked() const { return locked_; }

  private:
    int fd_ = -1;
    bool locked_ = false;
};

// The caller takes the lock. A missing file is an empty state, so a new folder needs no setup.
Result<TSimState> ReadUnlocked(const QString &path) {
    QFile file(path);
    if (!file.exists()) return TSimState{};
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    Result<TSimState> state = TSimState::FromJson(bytes);
    if (!state) return Error{QStringLiteral("%1: %2").arg(path, state.error())};
    return state;
}

} // namespace

TSimDialupStore::TSimDialupStore(QString folder) : folder_(std::move(folder)) {}

QString TSimDialupStore::FilePath() const { return folder_ + QLatin1Char('/') + FileName(); }

Result<TSimState> TSimDialupStore::Read() const {
    // A file of its own, because each write replaces the state file and a lock on the replaced one
    // would no longer keep others out. Reading goes on even if the lock was not obtained.
    FileLock lock(folder_ + QStringLiteral("/morvane-dialup.lock"), false);
    return ReadUnlocked(FilePath());
}

// Runs change on the fresh state and writes the result only if it succeeds. change must not call
// Read or Update for the same folder: flock treats the second open as another holder, and the call
// would wait forever.
Status TSimDialupStore::Update(const std::function<Status(TSimState &)> &change) {
    FileLock lock(folder_ + QStringLiteral("/morvane-dialup.lock"), true);
    if (!lock.Locked())
        return Error{QStringLiteral("cannot lock the state file in %1").arg(folder_)};
    Result<TSimState> state = ReadUnlocked(FilePath());
    // A file that cannot be read or parsed is left alone, not replaced by an empty state.
    if (!state) return Error{state.error()};
    if (Status s = change(state.value()); !s) return s;
    // Written beside and renamed over, so a crash leaves the old state or the new one.
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(state->ToJson()) < 0 || !file.commit())
        return Error{QStringLiteral("cannot write %1: %2").arg(FilePath(), file.errorString())};
    return {};
}

} // namespace morvane
