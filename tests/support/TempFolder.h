/*
 * Gives a test a temporary directory that is deleted with the object, and helpers to write, read
 * and check files by name inside it.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace morvane::test {

// A program folder of its own for each test.
class TempFolder {
public:
    TempFolder() { dir_.setAutoRemove(true); }
    QString Path() const { return dir_.path(); }
    QString File(const QString &name) const { return dir_.filePath(name); }
    void Write(const QString &name, const QByteArray &bytes) const {
        QFile f(File(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    QByteArray Read(const QString &name) const {
        QFile f(File(name));
        // A file that can't be opened reads as empty; Exists() tells a missing file from an empty
        // one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool Exists(const QString &name) const { return QFile::exists(File(name)); }

private:
    QTemporaryDir dir_;
};

} // namespace morvane::test
