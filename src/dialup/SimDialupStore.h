#pragma once

#include "base/Result.h"
#include "dialup/DialupService.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace morvane {

// The simulated dial-up service's phonebook and connections. Times are milliseconds since the
// epoch, so that every process reading the file agrees on them.
struct TSimEntry {
    QString name;
    qint64 delayMs = 2000;
    quint32 failCode = kRasNoError; // a dial of the entry fails with this code after the delay
};

struct TSimConnection {
    TRasHandle handle = 0;
    QString entryName;
    qint64 readyAtMs = 0; // connecting until then; then connected, or failed
    quint32 failCode = kRasNoError;
    // Bytes moved up to rateSinceMs, and the steady flow since then, in bytes a second.
    qint64 rxBytes = 0, txBytes = 0;
    qint64 rxRate = 0, txRate = 0;
    qint64 rateSinceMs = 0;

    TRasConnStatus StatusAt(qint64 nowMs) const;
    TRasTraffic TrafficAt(qint64 nowMs) const;
    // Folds the flow up to nowMs into the byte counts, so that the rates may change from then.
    void SettleTraffic(qint64 nowMs);
    // "connecting", "connected" or "error CODE".
    QString StateText(qint64 nowMs) const;
};

struct TSimLastDial {
    QString entryName;
    QString userName; // the password is never kept
};

struct TSimState {
    QList<TSimEntry> entries;
    QList<TSimConnection> connections;
    TRasHandle nextHandle = 1;
    std::optional<TSimLastDial> lastDial;

    // Exact match first, then without regard to case.
    const TSimEntry *FindEntry(const QString &name) const;
    bool HasConnectionOf(const QString &name) const;
    TRasHandle AddConnection(const QString &entryName, qint64 readyAtMs, quint32 failCode);

    QByteArray ToJson() const;
    static Result<TSimState> FromJson(const QByteArray &json);
};

// The state file in a program folder, read and written under an flock on a lock file beside it,
// so that the program and the control command never see half an update. A missing file is an
// empty phonebook.
class TSimDialupStore {
  public:
    explicit TSimDialupStore(QString folder);

    static QString FileName() { return QStringLiteral("morvane-dialup.json"); }
    QString FilePath() const;

    Result<TSimState> Read() const;
    // Runs change on the current state under the exclusive lock and writes the result back,
    // unless change returns an error.
    Status Update(const std::function<Status(TSimState &)> &change);

  private:
    QString folder_;
};

} // namespace morvane
