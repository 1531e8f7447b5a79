/*
 * Decides where the program keeps its files, builds paths inside that folder and creates it on
 * first start. The choice starts from the executable's path: a share folder found relative to it
 * marks an installed copy, which uses the user's data folder, while another copy uses its own
 * folder if that is writable. The path methods are string work on the two stored names and do not
 * touch the disk. PrepareProgramFolder goes through MakeParents, fills a temporary sibling with
 * CopyExamples, then syncs and renames it. An empty Status means success.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MORVANE_SHARE_FROM_BIN
#define MORVANE_SHARE_FROM_BIN "../share/morvane-pro"
#endif

namespace morvane {

namespace {

// Reads errno on entry, so nothing that can change errno may run between the failed call and this
// one.
QString SystemError(const QString &what, const QString &path) {
    return QStringLiteral("%1 %2: %3")
        .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

// Missing folders on the way are made private, as the XDG base directories ask.
Status MakeParents(const QString &path) {
    const QString parent = QFileInfo(path).absolutePath();
    // The root is its own parent, so the second test ends the recursion there.
    if (QFileInfo(parent).isDir() || parent == path) return {};
    // Parents are made from the top down. For /a/b/c with only /a present, this makes /a/b and
    // leaves c itself to the caller.
    if (Status s = MakeParents(parent); !s) return s;
    if (::mkdir(QFile::encodeName(parent).constData(), 0700) != 0 && errno != EEXIST)
        return Error{SystemError(QStringLiteral("Cannot create the folder"), parent)};
    return {};
}

// Works on folders too, where fsync makes new or renamed entries durable. The callers ignore the
// result, so a failed sync does not stop the creation.
bool SyncPath(const QByteArray &path, int flags) {
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The examples reach the disk before the folder gets its name, so a crash cannot leave a program
// folder with empty files in it.
Status CopyExamples(const QString &examplesFolder, const QString &target) {
    if (examplesFolder.isEmpty()) return {};
    // A missing folder gives an empty list and thus success. Subfolders are not copied.
    const QFileInfoList files =
        QDir(examplesFolder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString to = target + QLatin1Char('/') + file.fileName();
        QFile source(file.absoluteFilePath());
        QFile copy(to);
        if (!source.open(QIODevice::ReadOnly))
            return Error{QStringLiteral("Cannot read %1: %2")
                             .arg(file.absoluteFilePath(), source.errorString())};
        // QFile buffers its writes, so flush has to come before fsync, which sees only what the
        // kernel already has.
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            copy.write(source.readAll()) < 0 || !copy.flush() || ::fsync(copy.handle()) != 0)
            return Error{QStringLiteral("Cannot write %1: %2").arg(to, copy.errorString())};
        // The user's copy is the user's to change, whatever the installed file allows.
        copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return {};
}

} // namespace

// The cleaned path has no trailing slash, which the path methods rely on when they add their own.
TProgramFolder::TProgramFolder(QString folder, QString exeBaseName)
    : folder_(QDir::cleanPath(std::move(folder))), exeBaseName_(std::move(exeBaseName)) {}

QString TProgramFolder::UserDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/morvane-pro");
}

QString TProgramFolder::InstalledShareFolder(const QString &exePath) {
    // With the default value, an executable in /usr/bin gives /usr/bin/../share/morvane-pro,
    // cleaned to /usr/share/morvane-pro.
    const QString share = QDir::cleanPath(QFileInfo(exePath).absolutePath() + QLatin1Char('/') +
                                          QStringLiteral(MORVANE_SHARE_FROM_BIN));
    return QFileInfo(share).isDir() ? share : QString();
}

QString TProgramFolder::InstalledExamplesFolder(const QString &exePath) {
    const QString share = InstalledShareFolder(exePath);
    return share.isEmpty() ? QString() : share + QStringLiteral("/examples");
}

TProgramFolder TProgramFolder::ForExecutable(const QString &exePath) {
    const QFileInfo info(exePath);
    const QString dir = info.absolutePath();
    // An installed copy never writes beside its executable, not even when run by root.
    if (InstalledShareFolder(exePath).isEmpty() &&
        ::access(QFile::encodeName(dir).constData(), W_OK) == 0)
        return TProgramFolder(dir, info.completeBaseName());
    return TProgramFolder(UserDataFolder(), info.completeBaseName());
}

QString TProgramFolder::FileNamePart(const QString &name) {
    // Both separators count: names may come from files written on Windows.
    const qsizetype slash =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    // Without a separator slash is -1, so the whole name is kept.
    QString part = name.mid(slash + 1);
    // These two would name the folder itself or its parent, not a file in it.
    if (part == QLatin1String(".") || part == QLatin1String("..")) part.clear();
    return part;
}

QString TProgramFolder::ChangeExtension(const QString &path, const QString &ext) {
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last separator belongs to a folder name: "a.b/c" with ".ini" becomes
    // "a.b/c.ini", not "a.ini".
    if (dot > slash) return path.left(dot) + ext;
    return path + ext;
}

QString TProgramFolder::FilePath(const QString &name) const {
    return folder_ + QLatin1Char('/') + FileNamePart(name);
}

QString TProgramFolder::FileWithExtension(const QString &name, const QString &ext) const {
    return ChangeExtension(FilePath(name), ext);
}

QString TProgramFolder::ExeWithExtension(const QString &ext) const {
    return folder_ + QLatin1Char('/') + exeBaseName_ + ext;
}

Status PrepareProgramFolder(const QString &folder, const QString &examplesFolder) {
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // lstat does not follow links, so even a dangling symbolic link counts as existing and is left
    // alone.
    if (::lstat(name.constData(), &st) == 0) return {};
    if (errno != ENOENT) return Error{SystemError(QStringLiteral("Cannot use the folder"), path)};
    if (Status s = MakeParents(path); !s) return s;

    const QString parent = QFileInfo(path).absolutePath();
    // The temporary folder shares the parent of the final one, which keeps the rename within one
    // folder. mkdtemp replaces the X letters in this buffer, so from then on pattern holds the
    // real name.
    QByteArray pattern = QFile::encodeName(parent + QStringLiteral("/.") +
                                           QFileInfo(path).fileName() + QStringLiteral(".XXXXXX"));
    // mkdtemp makes it 0700 whatever the umask.
    if (!::mkdtemp(pattern.data()))
        return Error{SystemError(QStringLiteral("Cannot create a folder in"), parent)};
    const QString staging = QFile::decodeName(pattern);
    auto discard = [&] { QDir(staging).removeRecursively(); };

    if (Status s = CopyExamples(examplesFolder, staging); !s) {
        discard();
        return s;
    }
    // Makes the entries of the copied files durable before the folder becomes visible under its
    // final name.
    SyncPath(pattern, O_RDONLY | O_DIRECTORY);
    // The flag makes the kernel refuse an existing target with EEXIST, so a folder made since the
    // lstat above is not replaced.
    int renamed =
        ::renameat2(AT_FDCWD, pattern.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE);
    // A file system without that flag: the rename alone, which would only replace an empty folder.
    if (renamed != 0 && errno == EINVAL) {
        if (::lstat(name.constData(), &st) == 0)
            errno = EEXIST;
        else
            renamed = ::rename(pattern.constData(), name.constData());
    }
    if (renamed != 0) {
        // Removing the temporary folder can overwrite errno, which is still needed for the test
        // and the message below.
        const int err = errno;
        discard();
        // Made meanwhile by another program of ours: that one is the folder, and it stays.
        if (err == EEXIST) return {};
        errno = err;
        return Error{SystemError(QStringLiteral("Cannot create the folder"), path)};
    }
    // The new name is an entry of the parent, so the parent needs its own sync.
    SyncPath(QFile::encodeName(parent), O_RDONLY | O_DIRECTORY);
    return {};
}

} // namespace morvane
