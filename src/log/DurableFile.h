#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

namespace morvane {

// File operations that either complete on disk or leave the file as it was. A power cut after one
// of them returns keeps what it wrote.
namespace durable {

// Appends bytes to an existing file (it is not created) and syncs it to disk. A write that fails
// part-way (disk full) is cut back, so the file keeps exactly its earlier bytes.
Status Append(const QString &path, const QByteArray &bytes);
// Replaces the file's content atomically: a temporary file beside it is written, synced and
// renamed over it. Creates the file when it is missing.
Status Replace(const QString &path, const QByteArray &bytes);
// The whole file.
Result<QByteArray> ReadAll(const QString &path);
// The first and the last up to maxBytes of a file, and its size, in one open: what a writer
// needs of a log without reading all of it. Both ends are the whole file when it is that small.
struct FileEnds {
    QByteArray head;
    QByteArray tail;
    qint64 size = 0;
};
Result<FileEnds> ReadEnds(const QString &path, qsizetype maxBytes);
// Size in bytes; -1 when the file does not exist or is not a plain file.
qint64 Size(const QString &path);
// The last byte of a non-empty file, -1 when empty or unreadable.
int LastByte(const QString &path);
// Renames over target and syncs the folder, so the new name survives a power cut.
Status Rename(const QString &from, const QString &to);
// Removes the file; a missing file is no error.
Status Remove(const QString &path);
bool Exists(const QString &path);

} // namespace durable
} // namespace morvane
