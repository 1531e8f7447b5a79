#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace morvane {

TProgramFolder::TProgramFolder(QString folder, QString exeBaseName)
    : folder_(QDir::cleanPath(std::move(folder))), exeBaseName_(std::move(exeBaseName)) {}

TProgramFolder TProgramFolder::ForExecutable(const QString &exePath) {
    const QFileInfo info(exePath);
    const QString dir = info.absolutePath();
    if (::access(QFile::encodeName(dir).constData(), W_OK) == 0)
        return TProgramFolder(dir, info.completeBaseName());
    const QString data =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/morvane-pro");
    QDir().mkpath(data);
    return TProgramFolder(data, info.completeBaseName());
}

QString TProgramFolder::FileNamePart(const QString &name) {
    // Both separators count: names may come from files written on Windows.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')),
                                     name.lastIndexOf(QLatin1Char('\\')));
    QString part = name.mid(slash + 1);
    if (part == QLatin1String(".") || part == QLatin1String("..")) part.clear();
    return part;
}

QString TProgramFolder::ChangeExtension(const QString &path, const QString &ext) {
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')),
                                     path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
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

} // namespace morvane
