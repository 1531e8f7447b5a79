#include "log/RowDeletion.h"

#include "log/LineEnds.h"
#include "log/ViewedLog.h"
#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {

namespace {

QByteArray Native(const QString &path) { return QFile::encodeName(path); }

// Collects small pieces into large writes; a failed write stops everything after it.
class Writer {
  public:
    Writer(int fd, const TRewriteIo &io)
        : fd_(fd), io_(io), buffer_(std::make_unique<char[]>(kBuffer)) {}

    bool Add(const char *data, qsizetype size) {
        if (used_ + size > kBuffer && !Flush()) return false;
        if (size >= kBuffer) return WriteOut(data, size);
        std::memcpy(buffer_.get() + used_, data, static_cast<size_t>(size));
        used_ += size;
        return ok_;
    }
    bool Flush() {
        if (ok_ && used_ > 0) WriteOut(buffer_.get(), used_);
        used_ = 0;
        return ok_;
    }

  private:
    // Small enough to stay in the processor's cache while it fills.
    static constexpr qsizetype kBuffer = 1 << 20;
    static constexpr qint64 kWriteBack = 32 << 20;

    bool WriteOut(const char *data, qsizetype size) {
        while (size > 0 && ok_) {
            const ssize_t n = io_.write(fd_, data, static_cast<size_t>(size));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok_ = false;
                break;
            }
            data += n;
            size -= n;
            written_ += n;
        }
        // Start the disk writing early, so the final sync has little left to wait for.
        if (ok_ && written_ - started_ >= kWriteBack) {
            ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
            started_ = written_;
        }
        return ok_;
    }

    int fd_;
    const TRewriteIo &io_;
    std::unique_ptr<char[]> buffer_;
    qsizetype used_ = 0;
    bool ok_ = true;
    qint64 written_ = 0;
    qint64 started_ = 0;
};

void SyncFolder(const QString &path) {
    const QString dir = QFileInfo(path).absolutePath();
    const int fd = ::open(Native(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What the log gained after it was loaded; false when it is not the loaded file any more.
bool ReadAddedBytes(const TViewedLog &log, QByteArray &added) {
    const int fd = ::open(Native(log.FileName()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && static_cast<quint64>(st.st_dev) == log.Device() &&
              static_cast<quint64>(st.st_ino) == log.Inode() && st.st_size >= log.LoadedSize();
    if (ok && st.st_size > log.LoadedSize()) {
        added.resize(static_cast<qsizetype>(st.st_size - log.LoadedSize()));
        qsizetype got = 0;
        while (got < added.size()) {
            const ssize_t n =
                ::pread(fd, added.data() + got, static_cast<size_t>(added.size() - got),
                        log.LoadedSize() + got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        added.truncate(got);
    }
    ::close(fd);
    return ok;
}

// How much of what the log gained continues its last loaded row: a lone head loaded without a
// line end takes its tail, and that tail's line end, from there.
qsizetype ContinuationOfLastRow(const TViewedLog &log, const QByteArray &added) {
    if (log.Count() == 0 || added.isEmpty()) return 0;
    const QByteArrayView last = log.RowBytesWithEnd(log.Count() - 1);
    if (!last.isEmpty() && last.back() == '\n') return 0;
    if (!last.isEmpty() && last.back() == '\r') return added.front() == '\n' ? 1 : 0;
    const char *const begin = added.constData();
    const char *const end = begin + added.size();
    const char *p = FindLineEnd(begin, end);
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;
    return p - begin;
}

// A copy of the log as the backup, where the file system has no hard links.
bool CopyBackup(const TViewedLog &log, const QByteArray &added, const QString &backup,
                const TRewriteIo &io) {
    const int fd =
        ::open(Native(backup).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    Writer w(fd, io);
    const QByteArrayView header = log.HeaderBytes();
    bool ok = w.Add(header.data(), header.size());
    if (ok && log.Count() > 0) {
        const QByteArrayView first = log.RowBytesWithEnd(0);
        ok = w.Add(first.data(), log.LoadedSize() - log.HeaderBytes().size());
    }
    ok = ok && w.Add(added.constData(), added.size()) && w.Flush() && io.fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(Native(backup).constData());
    return ok;
}

} // namespace

TRewriteIo TRewriteIo::System() {
    TRewriteIo io;
    io.write = [](int fd, const void *data, size_t size) { return ::write(fd, data, size); };
    io.fsync = [](int fd) { return ::fsync(fd); };
    io.rename = [](const char *from, const char *to) { return ::rename(from, to); };
    io.link = [](const char *from, const char *to) { return ::link(from, to); };
    return io;
}

TDeleteOutcome DeleteMarkedRows(const TViewedLog &log, const TRowRanges &marked,
                                const TRewriteIo &io) {
    const QString path = log.FileName();
    const QByteArray nativePath = Native(path);
    QByteArray added;
    if (!ReadAddedBytes(log, added)) return TDeleteOutcome::BackupFailed;

    // The backup first, as the log always had one while rows were deleted.
    const QString backup = TProgramFolder::ChangeExtension(path, QStringLiteral(".OLD"));
    const QByteArray nativeBackup = Native(backup);
    ::unlink(nativeBackup.constData());
    if (io.link(nativePath.constData(), nativeBackup.constData()) != 0 &&
        !CopyBackup(log, added, backup, io))
        return TDeleteOutcome::BackupFailed;
    const auto dropBackup = [&] {
        ::unlink(nativeBackup.constData());
        SyncFolder(backup);
    };

    const QFileInfo info(path);
    QByteArray tmpl = Native(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        dropBackup();
        return TDeleteOutcome::WriteFailed;
    }
    Writer w(fd, io);
    const QByteArrayView header = log.HeaderBytes();
    bool ok = w.Add(header.data(), header.size());
    // The kept rows in runs: each run is one piece of the mapped file.
    int next = 0;
    const auto keep = [&](int from, int to) {
        if (from > to || !ok) return;
        const qint64 begin = log.RowStart(from);
        ok = w.Add(log.Data() + begin, log.RowStart(to + 1) - begin);
    };
    for (const TRowRange &r : marked) {
        keep(next, std::min(r.first, log.Count()) - 1);
        next = std::max(next, r.last + 1);
    }
    keep(next, log.Count() - 1);
    // A marked last row goes as the log holds it now, with what was added to its line since.
    const bool lastMarked = !marked.empty() && marked.back().last >= log.Count() - 1 &&
                            marked.back().first <= log.Count() - 1;
    const qsizetype skip = lastMarked ? ContinuationOfLastRow(log, added) : 0;
    ok = ok && w.Add(added.constData() + skip, added.size() - skip) && w.Flush() &&
         io.fsync(fd) == 0;
    // Another program cut the log short while it was copied: what was read past the cut is
    // zeros, not the log.
    ok = ok && !log.CutShort();
    struct stat st {};
    if (ok && ::stat(nativePath.constData(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    ok = ::close(fd) == 0 && ok;
    ok = ok && io.rename(tmpl.constData(), nativePath.constData()) == 0;
    if (!ok) {
        ::unlink(tmpl.constData());
        dropBackup();
        return TDeleteOutcome::WriteFailed;
    }
    SyncFolder(path);
    dropBackup();
    return TDeleteOutcome::Deleted;
}

} // namespace morvane
