#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace morvane {

// The data volumes of a log's sessions live in a companion file beside it (same name, extension
// ".mvv"), so the log's own lines stay exactly as peers read them. One line per session record:
//
//   Date,LogIn,LogOut,Received,Sent       (the header)
//   21-DEC-2026,14:00:01,14:31:07,13002342,524288
//
// keyed by the record's date, login and logout fields as the log has them (blanks around them
// dropped, so the conversion of the older fixed-column layout keeps the key). Records of equal
// keys are matched in file order. While a session runs its line waits in a tail file beside the
// log (".mvr"), refreshed with the log's tail file, so that a crash loses no more of it.
// A log without a companion has no volumes; a record without a line has none either.
struct TVolumeKey {
    QString date, logIn, logOut;
    friend bool operator==(const TVolumeKey &, const TVolumeKey &) = default;
};
inline size_t qHash(const TVolumeKey &k, size_t seed = 0) {
    return qHashMulti(seed, k.date, k.logIn, k.logOut);
}

struct TRecordVolume {
    quint64 received = 0;
    quint64 sent = 0;
    friend bool operator==(const TRecordVolume &, const TRecordVolume &) = default;
};

constexpr const char *kVolumeLogExtension = ".mvv";
constexpr const char *kVolumeTailExtension = ".mvr";
constexpr const char *kVolumeLogHeader = "Date,LogIn,LogOut,Received,Sent";

QString VolumeLogPath(const QString &logPath);
QString VolumeTailPath(const QString &logPath);

// The key of a log record (a line of the log, without its line end); nullopt for a line with
// fewer than five fields.
std::optional<TVolumeKey> VolumeKeyOfRecord(QByteArrayView line);

// The volumes of a log's companion, handed out to the log's records in their order.
class TVolumeIndex {
  public:
    // An empty index when there is no companion; an error when it cannot be read.
    static Result<TVolumeIndex> Read(const QString &logPath);
    bool Exists() const { return exists_; }
    // The volume of the next record of this key, in file order; nullopt when it has none.
    std::optional<TRecordVolume> Take(const TVolumeKey &key);

  private:
    bool exists_ = false;
    QHash<TVolumeKey, QList<TRecordVolume>> byKey_;
    QHash<TVolumeKey, qsizetype> taken_;
};

// --- what the log writer does ---
// Puts the running session's line into the tail file (replacing what was there).
Status WriteVolumeTail(const QString &logPath, const TVolumeKey &key, const TRecordVolume &v);
// The session's end: appends its line to the companion (made with its header when missing)
// and removes the tail file.
Status FinishVolumeTail(const QString &logPath, const TVolumeKey &key, const TRecordVolume &v);
// At start-up: a tail file that a crash left completes the companion line of the log's last
// record when that record is its session's (same date and login), under that record's key;
// otherwise it is dropped. lastRecord: the log's last complete line, empty when it has none.
Status RecoverVolumeTail(const QString &logPath, QByteArrayView lastRecord);
// A log made anew: a companion or tail file left from an earlier log of the name goes.
Status ForgetVolumeLog(const QString &logPath);
// After rows were deleted from the log: the companion keeps only the lines of records still in
// it. Nothing to do without a companion.
Status PruneVolumeLog(const QString &logPath);

} // namespace morvane
