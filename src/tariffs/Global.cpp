#include "tariffs/Global.h"

#include "platform/ProfileFile.h"
#include "tariffs/TariffIni.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace morvane {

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
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TTariffCatalogue::TTariffCatalogue(TProgramFolder folder) : folder_(std::move(folder)) {}

QString TTariffCatalogue::TariffFilePath(const QString &name) const {
    const QString wanted = TProgramFolder::FileNamePart(name) + kTariffExtension;
    const QString exact = folder_.FilePath(wanted);
    if (QFileInfo::exists(exact)) return exact;
    for (const QString &entry : FolderEntries(folder_.Folder())) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return folder_.FilePath(entry);
    }
    return exact;
}

bool TTariffCatalogue::Exists(const QString &name) const {
    return QFileInfo::exists(TariffFilePath(name));
}

QStringList TTariffCatalogue::ListTariffs() const {
    QStringList list;
    for (const QString &entry : FolderEntries(folder_.Folder())) {
        if (HasTariffExtension(entry)) list << TariffNameOf(entry);
    }
    return list;
}

Result<TTariffFile> TTariffCatalogue::ReadTariffFile(const QString &name) const {
    auto document = TProfileFile(TariffFilePath(name)).Load();
    if (!document) return Error{document.error()};
    return TariffFromDocument(*document);
}

std::optional<TTariffFile> TTariffCatalogue::ReadTariff(const QString &name) const {
    if (!Exists(name)) return std::nullopt;
    auto tariff = ReadTariffFile(name);
    if (!tariff) return std::nullopt;
    return std::move(tariff).value();
}

Status TTariffCatalogue::WriteTariffFile(const QString &name, const TTariffFile &tariff) const {
    const TProfileFile file(TariffFilePath(name));
    // A file that exists but cannot be read is not replaced by one holding only the tariff.
    auto document = file.Load();
    if (!document) return Error{document.error()};
    WriteTariffToDocument(document.value(), tariff);
    return file.Save(*document);
}

} // namespace morvane
