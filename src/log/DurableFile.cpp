/*
 * Wraps POSIX file calls; where a Status or Result is returned, a failure carries the path and the
 * system's reason. Append and Replace protect the old content differently: one remembers the size
 * and cuts back to it, the other builds a second file and switches names last. Replace, Rename and
 * Remove finish by syncing the folder, because fsync on a file does not cover its name. No state
 * is kept between calls, and no file is locked against other writers.
 */
#include "log/DurableFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane::durable {

namespace {

QByteArray Native(const QString &path) { return QFile::encodeName(path); }

// Takes the error number as an argument because a cleanup call such as close() may overwrite errno
// before the message is built.
Error SysError(const QString &what, const QString &path, int err) {
    return Error{
        QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err)))};
}

// write() until everything is out or an error stops it.
bool WriteFully(int fd, const char *data, qsizetype size, int &err) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // No progress without an errno: a code is set here so that the loop ends and callers see a
        // nonzero err.
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Large buffers (logs of many years) fill several times faster in huge pages: far fewer page
// faults while the file is read into them.
void AdviseLargeBuffer(QByteArray &data) {
    constexpr qsizetype kLarge = 8 << 20;
    if (data.size() < kLarge) return;
    const long page = ::sysconf(_SC_PAGESIZE);
    // Only pages wholly inside the buffer are advised, so the start rounds up and the end down.
    // With 4096-byte pages, a buffer at 0x1010 gives a begin of 0x2000.
    const auto begin = (reinterpret_cast<quintptr>(data.data()) + page - 1) & ~quintptr(page - 1);
    const auto end = (reinterpret_cast<quintptr>(data.data()) + data.size()) & ~quintptr(page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

QString FolderOf(const QString &path) {
    const QString dir = QFileInfo(path).absolutePath();
    return dir.isEmpty() ? QStringLiteral(".") : dir;
}

// Best effort: the rename or unlink has already taken effect, so a failure here is not reported.
void SyncFolder(const QString &path) {
    const int fd = ::open(Native(FolderOf(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

Status Append(const QString &path, const QByteArray &bytes) {
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return SysError(QStringLiteral("cannot open"), path, errno);
    struct stat st {};
    // The size before the write is the point to cut back to, so it must be read first.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return SysError(QStringLiteral("cannot read the size of"), path, err);
    }
    int err = 0;
    if (!WriteFully(fd, bytes.constData(), bytes.size(), err) || ::fsync(fd) != 0) {
        // WriteFully sets err when it fails; zero here means that fsync failed and errno holds the
        // reason.
        if (err == 0) err = errno;
        // No torn line: the next record must not merge with half of this one.
        if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
        ::close(fd);
        return SysError(QStringLiteral("cannot write"), path, err);
    }
    if (::close(fd) != 0) return SysError(QStringLiteral("cannot close"), path, errno);
    return {};
}

Status Replace(const QString &path, const QByteArray &bytes) {
    const QFileInfo info(path);
    QByteArray tmpl =
        Native(FolderOf(path) + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // Fills in the XXXXXX inside tmpl, which from here on holds the real name. Being in the same
    // folder keeps the later rename within one file system.
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return SysError(QStringLiteral("cannot create a file beside"), path, errno);
    int err = 0;
    bool ok = WriteFully(fd, bytes.constData(), bytes.size(), err);
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // Keep the permissions an existing file had.
    struct stat st {};
    // mkostemp creates the file readable by its owner only, hence the explicit mode. The mask
    // drops the file type bits: 0100640 becomes 0640.
    if (ok && ::stat(Native(path).constData(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    else if (ok)
        ::fchmod(fd, 0644);
    // The descriptor is closed in any case, but an earlier error is kept as the one to report.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    // The switch itself: whoever opens the path gets the old content or the new, never a mixture.
    if (ok && ::rename(tmpl.constData(), Native(path).constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmpl.constData());
        return SysError(QStringLiteral("cannot write"), path, err);
    }
    SyncFolder(path);
    return {};
}

Result<QByteArray> ReadAll(const QString &path) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SysError(QStringLiteral("cannot open"), path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return SysError(QStringLiteral("cannot read"), path, err);
    }
    QByteArray data(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    AdviseLargeBuffer(data);
    qsizetype got = 0;
    for (;;) {
        // Appending keeps got equal to the buffer's size, so the loop stays in this branch until
        // the end. A file of 10000 bytes that grew to 15000 yields 4096, then 904, then 0.
        if (got == data.size()) {
            // The size is known; a file that grew meanwhile is read on in steps.
            char probe[4096];
            const ssize_t n = ::read(fd, probe, sizeof probe);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    const int err = errno;
                    ::close(fd);
                    return SysError(QStringLiteral("cannot read"), path, err);
                }
                break;
            }
            data.append(probe, n);
            got += n;
            continue;
        }
        const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return SysError(QStringLiteral("cannot read"), path, err);
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    // If the file shrank meanwhile, this drops the uninitialised bytes that were never read.
    data.truncate(got);
    return data;
}

qint64 Size(const QString &path) {
    struct stat st {};
    if (::stat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

namespace {
// pread until n bytes are in or the file ends.
bool ReadAt(int fd, qint64 offset, QByteArray &out, qsizetype n, int &err) {
    out.resize(n);
    qsizetype got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, out.data() + got, static_cast<size_t>(n - got), offset + got);
        if (r < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (r == 0) break;
        got += r;
    }
    out.resize(got);
    return true;
}
} // namespace

Result<FileEnds> ReadEnds(const QString &path, qsizetype maxBytes) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SysError(QStringLiteral("cannot open"), path, errno);
    struct stat st {};
    FileEnds ends;
    int err = 0;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) err = errno;
    if (ok) {
        ends.size = st.st_size;
        // With maxBytes 4096, a file of 10000 bytes gives a head from 0 and a tail from 5904; one
        // of 6000 gives a tail from 1904, so the two overlap.
        const auto n = static_cast<qsizetype>(std::min<qint64>(st.st_size, maxBytes));
        ok = ReadAt(fd, 0, ends.head, n, err);
        if (ok && st.st_size <= maxBytes)
            ends.tail = ends.head;
        else if (ok)
            ok = ReadAt(fd, st.st_size - n, ends.tail, n, err);
    }
    ::close(fd);
    if (!ok) return SysError(QStringLiteral("cannot read"), path, err);
    return ends;
}

int LastByte(const QString &path) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    int result = -1;
    // Unsigned, so that a last byte of 0xFF returns 255 and not the -1 that means none.
    unsigned char c = 0;
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &c, 1, st.st_size - 1) == 1)
        result = c;
    ::close(fd);
    return result;
}

Status Rename(const QString &from, const QString &to) {
    if (::rename(Native(from).constData(), Native(to).constData()) != 0)
        return SysError(QStringLiteral("cannot rename"), from, errno);
    SyncFolder(to);
    return {};
}

Status Remove(const QString &path) {
    if (::unlink(Native(path).constData()) != 0 && errno != ENOENT)
        return SysError(QStringLiteral("cannot delete"), path, errno);
    SyncFolder(path);
    return {};
}

bool Exists(const QString &path) {
    struct stat st {};
    // A folder counts as existing too, unlike in Size(), and any failure of stat reads as missing.
    return ::stat(Native(path).constData(), &st) == 0;
}

} // namespace morvane::durable
