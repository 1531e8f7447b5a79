/*
 * Maps tariff names to files in the program folder and reads, saves, renames and deletes them.
 * Single-tariff operations find their file through TariffFilePath, which tolerates differences in
 * case, while the listings scan the folder themselves. Saving writes the tariff into a loaded
 * document instead of starting from an empty one. No listing is cached, so each call sees the
 * folder as it is then.
 */
#include "tariffs/Global.h"

#include "base/Shown.h"
#include "platform/ProfileFile.h"
#include "tariffs/TariffIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace morvane {

// Fields count from 1: for "a;b;c" and index 2, the loop moves begin past the first separator and
// the result is "b". The last field runs to the end of the text. An index out of range gives an
// empty text, just as an empty field does.
QString GetField(const QString &text, QChar separator, int index) {
    if (index <= 0) return {};
    qsizetype begin = 0;
    for (int i = 1; i < index; ++i) {
        const qsizetype sep = text.indexOf(separator, begin);
        if (sep < 0) return {};
        begin = sep + 1;
    }
    const qsizetype end = text.indexOf(separator, begin);
    return end < 0 ? text.mid(begin) : text.mid(begin, end - begin);
}

QString TrimLeadingBlanks(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    return text.mid(i);
}

// Cuts at the first dot, not the last: "City.old.mvt" gives "City".
QString TariffNameOf(const QString &fileName) {
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

namespace {

bool HasTariffExtension(const QString &fileName) {
    return fileName.endsWith(kTariffExtension, Qt::CaseInsensitive);
}

// Every entry of the folder, hidden ones and directories included, in byte order.
QStringList FolderEntries(const QString &folder) {
    QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The order QDir delivers is unspecified here; sorting makes the first match in TariffFilePath
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Device and inode together identify a file whatever its spelling. stat follows symbolic links, so
// a link and its target count as the same. If either path cannot be examined, the answer is false.
bool SameFile(const QString &a, const QString &b) {
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

TTariffCatalogue::TTariffCatalogue(TProgramFolder folder) : folder_(std::move(folder)) {}

// Tries three matches from strict to loose: the exact name, the same name with the extension in
// any case, then everything in any case. On a file system that respects case, "CITY" finds
// City.mvt only in the last step. Without a match the exact path is returned, which is where a new
// tariff gets written.
QString TTariffCatalogue::TariffFilePath(const QString &name) const {
    const QString wanted = TProgramFolder::FileNamePart(name) + kTariffExtension;
    const QString exact = folder_.FilePath(wanted);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = FolderEntries(folder_.Folder());
    // The name spelt as asked, the extension in any case: of Dup.MVT and dup.mvt, "dup" is the
    // second, so each of such a pair is shown and written as itself.
    const QString namePart = wanted.chopped(kTariffExtension.size());
    for (const QString &entry : entries) {
        // Equal length makes the prefix cover the whole name: "dup2.mvt" also starts with "dup"
        // but is one character too long.
        if (HasTariffExtension(entry) && entry.size() == wanted.size() &&
            entry.startsWith(namePart))
            return folder_.FilePath(entry);
    }
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return folder_.FilePath(entry);
    }
    return exact;
}

// Can return several files for one name, such as dup.MVT and dup.mvt; the name itself must match
// in case.
QStringList TTariffCatalogue::TariffFiles(const QString &name) const {
    QStringList files;
    for (const QString &entry : FolderEntries(folder_.Folder())) {
        if (HasTariffExtension(entry) && TariffNameOf(entry) == name) files << entry;
    }
    return files;
}

bool TTariffCatalogue::Exists(const QString &name) const {
    return QFileInfo::exists(TariffFilePath(name));
}

QStringList TTariffCatalogue::ListTariffs() const {
    QStringList list;
    for (const QString &entry : FolderEntries(folder_.Folder())) {
        // Names are not made unique: dup.MVT and dup.mvt put "dup" in the list twice.
        if (HasTariffExtension(entry)) list << TariffNameOf(entry);
    }
    return list;
}

Result<TTariffFile> TTariffCatalogue::ReadTariffFile(const QString &name) const {
    auto document = TProfileFile(TariffFilePath(name)).Load();
    if (!document) return Error{document.error()};
    return TariffFromDocument(*document);
}

// Folds a missing and an unreadable file into nullopt; ReadTariffFile keeps the error for callers
// that need the reason.
std::optional<TTariffFile> TTariffCatalogue::ReadTariff(const QString &name) const {
    if (!Exists(name)) return std::nullopt;
    auto tariff = ReadTariffFile(name);
    if (!tariff) return std::nullopt;
    return std::move(tariff).value();
}

Result<THolidayCalendar> TTariffCatalogue::ReadHolidays(const QString &setting) const {
    // Just the setting for the user's own calendar file is handled here; the base class resolves
    // the others.
    if (setting != kOwnHolidayFile) return ITariffSource::ReadHolidays(setting);
    QFile file(folder_.FilePath(kHolidayFileName));
    if (!file.open(QIODevice::ReadOnly))
        return Error{
            QCoreApplication::translate("Morvane", "The holiday calendar %1 cannot be read: %2")
                .arg(file.fileName(), file.errorString())};
    return THolidayCalendar::Parse(HolidayFileText(file.readAll()));
}

Status TTariffCatalogue::WriteTariffFile(const QString &name, const TTariffFile &tariff) const {
    const TProfileFile file(TariffFilePath(name));
    // A file that exists but cannot be read is not replaced by one holding only the tariff.
    auto document = file.Load();
    if (!document) return Error{document.error()};
    WriteTariffToDocument(document.value(), tariff);
    return file.Save(*document);
}

Status TTariffCatalogue::SaveTariffAs(const QString &oldName, const QString &newName,
                                      const TTariffFile &tariff) const {
    // An empty old name means a tariff not saved before; oldPath then stays empty, which rules out
    // a rename and any removal below.
    const QString oldPath = oldName.isEmpty() ? QString() : TariffFilePath(oldName);
    QString target = TariffFilePath(newName);
    // Only the case differs and the lookup found the old file itself: write the name as typed.
    if (!oldPath.isEmpty() && target == oldPath && oldName != newName)
        target = folder_.FilePath(TProgramFolder::FileNamePart(newName) + kTariffExtension);
    // Where the file system ignores case, both spellings name one file, which must stay.
    const bool renamed = !oldPath.isEmpty() && target != oldPath && !SameFile(target, oldPath);

    const TProfileFile file(target);
    // A rename to an unused name starts from the old file's document, so what that file holds
    // besides the tariff moves along. An existing target is its own base.
    const QString basePath = (renamed && !QFileInfo::exists(target)) ? oldPath : target;
    auto document = TProfileFile(basePath).Load();
    if (!document) return Error{document.error()};
    WriteTariffToDocument(document.value(), tariff);
    // The save must succeed before the old file is removed; a failure returns here with the old
    // file still in place.
    if (Status saved = file.Save(*document); !saved) return saved;
    // The new file stands; an old one that cannot be removed only stays listed.
    if (renamed) QFile::remove(oldPath);
    return {};
}

bool TTariffCatalogue::DeleteTariff(const QString &name) const {
    const QString path = TariffFilePath(name);
    // Deletes the file the lookup settles on, which may differ from the name in case; false means
    // it was missing or could not be removed.
    return QFileInfo::exists(path) && QFile::remove(path);
}

} // namespace morvane
