#include "dialup/SimDialupStore.h"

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

TRasConnStatus TSimConnection::StatusAt(qint64 nowMs) const {
    if (nowMs < readyAtMs) return {kRasNoError, false};
    if (IsRasError(failCode)) return {failCode, false};
    return {kRasNoError, true};
}

QString TSimConnection::StateText(qint64 nowMs) const {
    const TRasConnStatus s = StatusAt(nowMs);
    if (IsRasError(s.error)) return QStringLiteral("error %1").arg(s.error);
    return s.connected ? QStringLiteral("connected") : QStringLiteral("connecting");
}

const TSimEntry *TSimState::FindEntry(const QString &name) const {
    for (const TSimEntry &e : entries)
        if (e.name == name) return &e;
    for (const TSimEntry &e : entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

bool TSimState::HasConnectionOf(const QString &name) const {
    return std::any_of(connections.begin(), connections.end(), [&](const TSimConnection &c) {
        return c.entryName.compare(name, Qt::CaseInsensitive) == 0;
    });
}

TRasHandle TSimState::AddConnection(const QString &entryName, qint64 readyAtMs, quint32 failCode) {
    const TRasHandle handle = nextHandle++;
    connections.append({handle, entryName, readyAtMs, failCode});
    return handle;
}

QByteArray TSimState::ToJson() const {
    QJsonArray es;
    for (const TSimEntry &e : entries)
        es.append(QJsonObject{{QStringLiteral("name"), e.name},
                              {QStringLiteral("delayMs"), e.delayMs},
                              {QStringLiteral("failCode"), qint64(e.failCode)}});
    QJsonArray cs;
    for (const TSimConnection &c : connections)
        cs.append(QJsonObject{{QStringLiteral("handle"), qint64(c.handle)},
                              {QStringLiteral("entry"), c.entryName},
                              {QStringLiteral("readyAtMs"), c.readyAtMs},
                              {QStringLiteral("failCode"), qint64(c.failCode)}});
    QJsonObject root{{QStringLiteral("entries"), es},
                     {QStringLiteral("connections"), cs},
                     {QStringLiteral("nextHandle"), qint64(nextHandle)}};
    if (lastDial)
        root.insert(QStringLiteral("lastDial"),
                    QJsonObject{{QStringLiteral("entry"), lastDial->entryName},
                                {QStringLiteral("user"), lastDial->userName}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Result<TSimState> TSimState::FromJson(const QByteArray &json) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject())
        return Error{QStringLiteral("not a state file (%1)").arg(parseError.errorString())};
    const QJsonObject root = doc.object();
    TSimState state;
    for (const QJsonValue &v : root.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        if (name.isEmpty()) continue;
        state.entries.append({name, qint64(o.value(QStringLiteral("delayMs")).toDouble(2000)),
                              quint32(o.value(QStringLiteral("failCode")).toInteger())});
    }
    for (const QJsonValue &v : root.value(QStringLiteral("connections")).toArray()) {
        const QJsonObject o = v.toObject();
        const auto handle = TRasHandle(o.value(QStringLiteral("handle")).toInteger());
        if (handle == 0) continue;
        state.connections.append({handle, o.value(QStringLiteral("entry")).toString(),
                                  qint64(o.value(QStringLiteral("readyAtMs")).toDouble()),
                                  quint32(o.value(QStringLiteral("failCode")).toInteger())});
    }
    state.nextHandle =
        std::max<TRasHandle>(1, TRasHandle(root.value(QStringLiteral("nextHandle")).toInteger(1)));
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
    FileLock(const QString &path, bool exclusive) {
        const QByteArray name = QFile::encodeName(path);
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        int rc;
        do {
            rc = ::flock(fd_, exclusive ? LOCK_EX : LOCK_SH);
        } while (rc != 0 && errno == EINTR);
        locked_ = rc == 0;
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    bool Locked() const { return locked_; }

  private:
    int fd_ = -1;
    bool locked_ = false;
};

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
    FileLock lock(folder_ + QStringLiteral("/morvane-dialup.lock"), false);
    return ReadUnlocked(FilePath());
}

Status TSimDialupStore::Update(const std::function<Status(TSimState &)> &change) {
    FileLock lock(folder_ + QStringLiteral("/morvane-dialup.lock"), true);
    if (!lock.Locked())
        return Error{QStringLiteral("cannot lock the state file in %1").arg(folder_)};
    Result<TSimState> state = ReadUnlocked(FilePath());
    if (!state) return Error{state.error()};
    if (Status s = change(state.value()); !s) return s;
    // Written beside and renamed over, so a crash leaves the old state or the new one.
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(state->ToJson()) < 0 || !file.commit())
        return Error{QStringLiteral("cannot write %1: %2").arg(FilePath(), file.errorString())};
    return {};
}

} // namespace morvane
