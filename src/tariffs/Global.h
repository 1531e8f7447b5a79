#pragma once

#include "base/Result.h"
#include "platform/ProgramFolder.h"
#include "tariffs/TariffSource.h"

#include <QString>
#include <QStringList>

namespace morvane {

// The extension of a tariff file.
inline constexpr QLatin1StringView kTariffExtension{".MVT"};

// Field number index (counted from 1) of text, fields being separated by separator. Empty when
// index is 0 or the text has fewer fields.
QString GetField(const QString &text, QChar separator, int index);

// text without its leading spaces and tabs.
QString TrimLeadingBlanks(const QString &text);

// The name of a tariff: a file name up to its first dot.
QString TariffNameOf(const QString &fileName);

// The tariff catalogue: every file of the program folder whose name ends in ".MVT".
//
// The extension, and the name itself when a file is opened, are matched without regard to letter
// case, as they were on the file system the tariff files come from: a file made there may be
// named isp1.mvt, and a setting may spell the tariff Isp1. Where two files differ only in case,
// the one whose name is spelt exactly as asked wins (the extension in any case), otherwise the
// first in byte order.
class TTariffCatalogue : public ITariffSource {
public:
    explicit TTariffCatalogue(TProgramFolder folder);

    const TProgramFolder &Folder() const { return folder_; }

    // The file of the tariff name: only the file-name part of name counts, so no name can reach
    // outside the program folder. An existing file whose name matches without regard to case is
    // preferred; otherwise the path that a new file of that name gets.
    QString TariffFilePath(const QString &name) const;
    bool Exists(const QString &name) const;

    // The names of all tariff files, unsorted and with doubles, as the folder lists them. Hidden
    // files and directories count too.
    QStringList ListTariffs() const;
    // The files whose tariff name is exactly name (extensions in any case), in byte order: more
    // than one only where extensions differ in case alone (dup.MVT, dup.mvt).
    QStringList TariffFiles(const QString &name) const;

    // A missing file reads as a tariff without rows and with the defaults; a file that exists
    // but cannot be read is an error naming it.
    Result<TTariffFile> ReadTariffFile(const QString &name) const;
    // For the cost engine: nullopt when there is no file, or none that can be read.
    std::optional<TTariffFile> ReadTariff(const QString &name) const override;
    // A shipped region's calendar, or for "Datei" the program folder's Feiertage.txt.
    Result<THolidayCalendar> ReadHolidays(const QString &setting) const override;
    // Rewrites the rows and the Freiminuten, Einmalig and Bemerkung values, keeping everything
    // else in the file; the file is replaced as a whole, so a failed write leaves the old one.
    Status WriteTariffFile(const QString &name, const TTariffFile &tariff) const;
    // The editor's save: writes the tariff under newName and, when oldName names another file,
    // deletes that one once the new file stands. A new file starts from the old file's content,
    // so the keys the editor does not edit (CityPlus, 10Plus, other sections) move with it; an
    // existing file of newName keeps its own. A change of letter case alone renames the file.
    Status SaveTariffAs(const QString &oldName, const QString &newName,
                        const TTariffFile &tariff) const;
    // Deletes the tariff's file; false when there was none or it could not be deleted.
    bool DeleteTariff(const QString &name) const;

private:
    TProgramFolder folder_;
};

} // namespace morvane
