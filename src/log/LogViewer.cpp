/*
 * Holds the state and actions of the log viewer apart from its window: the loaded log and volumes,
 * the marked row ranges and the texts derived from them. LoadList reads the log at path_; the date
 * and mark buttons end in MarkRows, which replaces the ranges and calls UpdateSummary to refill
 * totals_ and the Edt texts. The clipboard text is built from the marked rows, while PrintContent
 * also reuses the Edt texts, so the summary must be up to date before it runs. The window learns
 * of changes through Notify and the busy callback.
 */
#include "log/LogViewer.h"

#include "log/VolumeLog.h"

#include "base/Dialogs.h"
#include "base/Shown.h"
#include "log/DurableFile.h"
#include "log/LogFile.h"
#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/VolumeText.h"

#include <QDir>

#include <cmath>

namespace morvane {

const QString TLogViewer::kDeleteQuestion =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Delete marked rows?"));
const QString TLogViewer::kRowsNotDeleted =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Rows could not be deleted!"));
const QString TLogViewer::kLogNotDeleted =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Logfile could not be deleted!"));
const QString TLogViewer::kCreateError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Error creating log file!"));
const QString TLogViewer::kOthersText = QStringLiteral(
    QT_TRANSLATE_NOOP("Morvane", "More analyzing functions are provided with Tessiva!\n"
                                 "Download from: https://www.tessiva.example/"));
const std::array<const char *, TLogViewer::kColumns> TLogViewer::kCaptions = {
    QT_TRANSLATE_NOOP("Morvane", "WD"),       QT_TRANSLATE_NOOP("Morvane", "Date"),
    QT_TRANSLATE_NOOP("Morvane", "LogIn"),    QT_TRANSLATE_NOOP("Morvane", "LogOut"),
    QT_TRANSLATE_NOOP("Morvane", "Duration"), QT_TRANSLATE_NOOP("Morvane", "Provider"),
    QT_TRANSLATE_NOOP("Morvane", "Tariff"),   QT_TRANSLATE_NOOP("Morvane", "Units"),
    QT_TRANSLATE_NOOP("Morvane", "Fees"),     QT_TRANSLATE_NOOP("Morvane", "Connection")};
const std::array<const char *, 2> TLogViewer::kVolumeCaptions = {
    QT_TRANSLATE_NOOP("Morvane", "Received"), QT_TRANSLATE_NOOP("Morvane", "Sent")};
const std::array<int, TLogViewer::kColumns> TLogViewer::kDefaultWidths = {35, 50, 50, 50, 60,
                                                                          80, 50, 40, 50, 80};

namespace {
const QString kFenster = QStringLiteral("Fenster");
// The number is that of a column, in spite of the key's name: Log_Row3 holds the width of column
// 3. Renaming a key would lose the widths already stored.
QString RowKey(int column) { return QStringLiteral("Log_Row%1").arg(column); }

// "%2.2f" of an amount held in hundredths, without going through a float.
QString CentsText(qint64 cents, QChar decimalSeparator) {
    // The remainder is padded to two digits: 1205 gives 12 and 05, not 12 and 5.
    return QString::number(cents / 100) + decimalSeparator +
           QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}
} // namespace

// Shortens an average to four characters where it can, for the narrow Units and Fees columns of
// the printout. It rounds the value afresh instead of cutting the shown text: 12.3333 is tried as
// 12.33, which has five characters, then as 12.3, which fits. Without decimals the number is
// returned whatever its length, so that no digit before the separator is lost.
QString FitAverage(const QString &shown, double value, const TFormatSettings &formats) {
    if (shown.size() <= 4) return shown;
    for (int decimals = 2; decimals > 0; --decimals) {
        const QString s = formats.FormatFixed(value, decimals);
        if (s.size() <= 4) return s;
    }
    return formats.FormatFixed(value, 0);
}

TLogViewer::TLogViewer(ILogViewerHost &host, const TProgramFolder &folder,
                       const TFormatSettings &formats, const IClock &clock, IDialogs &dialogs,
                       INewLogPrompt &newLogPrompt, IProcessLauncher &launcher)
    : host_(host), folder_(folder), formats_(formats), clock_(clock), dialogs_(dialogs),
      newLogPrompt_(newLogPrompt), launcher_(launcher) {}

QDate TLogViewer::Today() const { return DateOf(clock_.Now()); }

// Sets the buttons, the layout and path_, but loads no rows; that is left to LoadList. While the
// host is timing, deleting, creating and changing logs start out disabled.
void TLogViewer::FormCreate() {
    const bool timing = host_.Timing();
    BtnLoeschEnabled = !timing;
    BtnNewLogfileEnabled = !timing;
    LoadLayout();
    LogFilesMenu = host_.LogFileNames();
    // Changing needs at least two logs to choose from.
    BtnChangeLogEnabled = LogFilesMenu.size() >= 2 && !timing;
    BtnStartOAEnabled = !host_.Analyzer().isEmpty();
    path_ = host_.LogFilePath();
    // The viewer's log object creates a missing log empty, as the log's class always did.
    if (!path_.isEmpty() && !durable::Exists(path_)) (void)durable::Replace(path_, {});
    Notify(changed);
}

// Marks the current month in the log as loaded so far, so LoadList has to come first for rows to
// be found.
void TLogViewer::FormShow() {
    BtnAbrZeitrClick();
    EdtTOnlineVerbr = QString::number(host_.FreeMinutesUsed());
    Notify(changed);
}

// Without a log or a readable settings file, the size and widths stay as they were.
void TLogViewer::LoadLayout() {
    if (!host_.LogAvailable()) return;
    const TProfileFile file(host_.SettingsFilePath());
    const Result<TProfileDocument> doc = file.Load();
    if (!doc) return;
    windowSize =
        QSize(doc->ReadInteger(kFenster, QStringLiteral("Log_Width"), kDefaultSize.width()),
              doc->ReadInteger(kFenster, QStringLiteral("Log_Height"), kDefaultSize.height()));
    for (int c = 0; c < kColumns; ++c) {
        const auto i = static_cast<size_t>(c);
        // A missing or unreadable width reads as the default, -1: not stored.
        const int width = doc->ReadInteger(kFenster, RowKey(c), -1);
        // The flag keeps a stored width apart from a default one of the same value; a stored 0
        // counts as stored, a negative number does not.
        columnWidthStored[i] = width >= 0;
        columnWidths[i] = width >= 0 ? width : kDefaultWidths[i];
    }
}

// The file is loaded first and only the viewer's own keys are written into it, so the other
// settings survive. If it cannot be loaded, nothing is saved, as a save would then replace the
// whole file with these keys.
void TLogViewer::SaveLayout(const QSize &size, const std::array<int, kColumns> &widths) const {
    if (!host_.LogAvailable()) return;
    const TProfileFile file(host_.SettingsFilePath());
    Result<TProfileDocument> doc = file.Load();
    if (!doc) return;
    doc.value().WriteInteger(kFenster, QStringLiteral("Log_Width"), size.width());
    doc.value().WriteInteger(kFenster, QStringLiteral("Log_Height"), size.height());
    for (int c = 0; c < kColumns; ++c)
        doc.value().WriteInteger(kFenster, RowKey(c), widths[static_cast<size_t>(c)]);
    (void)file.Save(doc.value());
}

// The order matters: the view is told before the rows change and again afterwards, the old marks
// are dropped because they index the old log, and the volumes are loaded from the log just read.
// Marks are set only after rowsChanged, when the view knows the new rows.
void TLogViewer::LoadList() {
    if (busy) busy(true);
    Notify(rowsAboutToChange);
    marked_.clear();
    // A log that cannot be read shows no rows.
    (void)log_.Load(path_);
    volumes_.Load(log_);
    Notify(rowsChanged);
    MarkRows(0, log_.LastCompleteIndex());
    if (busy) busy(false);
}

// Replaces all marks by one range, cut to the rows that exist: 0 to 9 in a log of five rows
// becomes 0 to 4. The pair -1, -1 means no marks and leaves the scroll position alone. An empty
// log gives 0 to -1, which also marks nothing but still asks for the scroll.
void TLogViewer::MarkRows(int first, int last) {
    marked_.clear();
    const bool none = first == -1 && last == -1;
    if (!none) {
        first = std::max(first, 0);
        last = std::min(last, log_.Count() - 1);
        if (first <= last) marked_.push_back({first, last});
    }
    Notify(marksChanged);
    if (!none) Notify(scrollToEnd);
    UpdateSummary();
}

// Computes everything anew from marked_, so it may be called at any time. With no marks the texts
// are cleared but the two dates stay, so a period without rows remains visible as it was asked
// for.
void TLogViewer::UpdateSummary() {
    if (marked_.empty()) {
        totals_ = {};
        for (QString *edit :
             {&EdtDauer, &EdtEinheiten, &EdtDM, &EdtEintraege, &EdtDDauer, &EdtDEinheiten, &EdtDDM})
            edit->clear();
        for (QString *edit : {&EdtReceived, &EdtSent, &EdtDReceived, &EdtDSent})
            edit->clear();
        Notify(changed);
        return;
    }
    TRowTotals t;
    for (const TRowRange &r : marked_)
        t.Add(log_.Totals(r.first, r.last));
    // Kept for PrintContent, which computes its averages from these unrounded numbers.
    totals_ = t;
    const QChar timeSep = formats_.timeSeparator;
    EdtDauer = TLogFile::FormatDuration(t.seconds, true, timeSep);
    EdtEinheiten = QString::number(t.units);
    // Fees add up in hundredths: a floating-point total loses cents over years of sessions.
    EdtDM = CentsText(t.feeCents, formats_.decimalSeparator);
    // The dates become those of the marked rows: asked for the 1st to the 31st, a log with rows
    // from the 3rd to the 20th shows the 3rd and the 20th. This reads the ends of marked_, so its
    // ranges have to be in row order.
    EdtDatumVon = DateOf(log_.RecordDate(marked_.front().first));
    EdtDatumBis = DateOf(log_.RecordDate(marked_.back().last));
    EdtEintraege = QString::number(t.entries);
    // Whole seconds, the rest dropped: 100 seconds over 3 entries are 33, shown as 0:00:33 with a
    // colon as separator.
    EdtDDauer = TLogFile::FormatDuration(t.seconds / t.entries, true, timeSep);
    // Up to 15 significant digits and no trailing zeros: 8 units over 4 entries give 2, 10 over 4
    // give 2.5. The number is written with a point, which is then exchanged for the user's
    // separator.
    QString units =
        QString::number(static_cast<double>(t.units) / static_cast<double>(t.entries), 'g', 15);
    units.replace(QLatin1Char('.'), formats_.decimalSeparator);
    EdtDEinheiten = units;
    EdtDDM = formats_.FormatFixed(
        static_cast<double>(t.feeCents) / static_cast<double>(t.entries) / 100.0, 2);
    UpdateVolumeSummary();
    Notify(changed);
}

void TLogViewer::UpdateVolumeSummary() {
    TViewedVolumes::Sums sums;
    for (const TRowRange &r : marked_) {
        const TViewedVolumes::Sums part = volumes_.Over(r.first, r.last);
        sums.received += part.received;
        sums.sent += part.sent;
        sums.rows += part.rows;
    }
    const QChar sep = formats_.decimalSeparator;
    // Also guards the divisions below against zero rows. The averages divide by the rows that Over
    // counted, not by the number of entries, and drop the remainder: 1000 over 3 rows is 333.
    const bool any = HasVolumes() && sums.rows > 0;
    EdtReceived = any ? VolumeText(sums.received, sep) : QString();
    EdtSent = any ? VolumeText(sums.sent, sep) : QString();
    EdtDReceived = any ? VolumeText(sums.received / quint64(sums.rows), sep) : QString();
    EdtDSent = any ? VolumeText(sums.sent / quint64(sums.rows), sep) : QString();
}

// Columns from kColumns on are not in the log itself: the first is received, the next sent, blank
// for a row without volumes. maxChars limits only the log's own fields.
QString TLogViewer::CellText(int column, int row, qsizetype maxChars) const {
    if (column < kColumns) return log_.FieldText(column, row, formats_, maxChars);
    const std::optional<TRecordVolume> v = volumes_.Of(row);
    if (!v) return {};
    return VolumeText(column == kColumns ? v->received : v->sent, formats_.decimalSeparator);
}

// Only stores the ranges; totals, dates and buttons follow with LvClick.
void TLogViewer::SetSelection(TRowRanges ranges) { marked_ = Normalized(std::move(ranges)); }

void TLogViewer::LvClick() {
    UpdateSummary();
    // These three flags follow the marks here only; MarkRows itself does not touch them.
    BtnDruckenEnabled = !marked_.empty();
    BtnClipBrdEnabled = !marked_.empty();
    BtnLoeschEnabled = !marked_.empty() && !host_.Timing();
    Notify(changed);
}

void TLogViewer::TmrTimer() { UpdateSummary(); }

void TLogViewer::BtnAllesMarkClick() { MarkRows(0, log_.Count() - 1); }

// Ends today, whereas BtnAbrZeitrClick runs to the last day of the month.
void TLogViewer::BtnAktMonatClick() {
    const QDate today = Today();
    EdtDatumChange(QDate(today.year(), today.month(), 1), today);
}

void TLogViewer::BtnAbrZeitrClick() {
    const QDate today = Today();
    const QDate first(today.year(), today.month(), 1);
    // The day before the first of the next month is the last of this one, whatever its length;
    // December passes into the next year the same way.
    EdtDatumChange(first, first.addMonths(1).addDays(-1));
}

// From Monday to today: on a Wednesday, day 3, the start is 1 - 3 = -2 days away; on a Monday it
// is today.
void TLogViewer::BtnMarkWeekClick() {
    const QDate today = Today();
    // Qt counts Monday as 1 and Sunday as 7.
    EdtDatumChange(today.addDays(1 - today.dayOfWeek()), today);
}

void TLogViewer::BtnMarkDayClick() {
    const QDate today = Today();
    EdtDatumChange(today, today);
}

void TLogViewer::BtnAnalyzerClick() { dialogs_.Information(kOthersText); }

// Turns a period into a row range by searching from both ends of the log. This relies on rows in
// date order: with rows of the 1st, 9th and 2nd, asking for the 1st to the 2nd marks all three.
void TLogViewer::EdtDatumChange(const QDate &from, const QDate &to) {
    EdtDatumVon = from;
    EdtDatumBis = to;
    if (to < from) {
        MarkRows(-1, -1);
        return;
    }
    const TDateTime fromDay = EncodeDateTime(from, QTime(0, 0));
    const TDateTime toDay = EncodeDateTime(to, QTime(0, 0));
    const int n = log_.Count();
    int first = -1;
    // A period between two rows makes the searches cross: with rows of the 3rd and 20th, the 5th
    // to the 10th gives first 1 and last 0, and MarkRows marks nothing.
    for (int i = 0; i < n && first < 0; ++i)
        if (log_.RecordDate(i) >= fromDay) first = i;
    int last = -1;
    for (int i = n - 1; i >= 0 && last < 0; --i)
        if (log_.RecordDate(i) <= toDay) last = i;
    if (first < 0 || last < 0) {
        MarkRows(-1, -1);
        return;
    }
    MarkRows(first, last);
}

// On success the volumes are pruned and the host is told before LoadList reads the shorter log,
// since the old marks and volumes refer to row numbers that no longer hold. A failed backup leaves
// the viewer open with its marks; a failed write asks for it to be closed.
void TLogViewer::BtnLoeschClick() {
    if (log_.Count() == 0) return;
    if (!dialogs_.Confirm(kDeleteQuestion)) return;
    if (busy) busy(true);
    const TDeleteOutcome outcome = DeleteMarkedRows(log_, marked_, rewriteIo);
    // Ended before the outcome is handled, so that no error dialog appears in the busy state.
    if (busy) busy(false);
    switch (outcome) {
    case TDeleteOutcome::BackupFailed:
        dialogs_.Error(kRowsNotDeleted);
        return;
    case TDeleteOutcome::WriteFailed:
        // The log is whole: the main window goes on writing to it.
        dialogs_.Error(kLogNotDeleted);
        Notify(closeRequested);
        return;
    case TDeleteOutcome::Deleted:
        break;
    }
    // The volumes of the deleted rows go too; a companion left as it was keeps them unmatched.
    (void)PruneVolumeLog(path_);
    host_.LogRewritten(path_);
    LoadList();
}

// name is changed too: asked for "home" with Home.mvl in the folder, it becomes "Home" and the
// path is that file's. Where several names differ only in case, the first in sorted order is
// taken. Without a match the path is built from name as given, and the file need not exist.
QString TLogViewer::LogPath(QString &name) const {
    // Matched as the lists of logs match them: without regard to case, extension included.
    const QFileInfoList files =
        QDir(folder_.Folder())
            .entryInfoList({QStringLiteral("*.mvl")}, QDir::Files | QDir::Hidden,
                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        const QString listed = file.fileName().chopped(4);
        if (listed.compare(name, Qt::CaseInsensitive) != 0) continue;
        name = listed;
        return folder_.FilePath(file.fileName());
    }
    return folder_.FilePath(name + QLatin1String(TLogFile::kLogExtension));
}

void TLogViewer::ChangeLogClick(const QString &name) {
    // A copy, because LogPath writes the file's own spelling into its argument.
    QString listed = name;
    path_ = LogPath(listed);
    LoadList();
    // LoadList marks only up to the last complete record; this extends the marks to the last row.
    MarkRows(0, log_.Count() - 1);
}

// A name that already has a log simply opens it, with its content untouched. path_ changes only
// after the file is known to exist, so a failed creation leaves the viewer on its present log.
void TLogViewer::BtnNewLogfileClick() {
    std::optional<QString> name = newLogPrompt_.Ask();
    if (!name || name->isEmpty()) return;
    // A log of that name in other letter cases is the one shown, not a second beside it.
    const QString path = LogPath(*name);
    // The new log exists at once, with its header, so that every list of logs offers it.
    if (!durable::Exists(path)) {
        (void)ForgetVolumeLog(path); // volumes of an earlier log of this name are not its own
        const QByteArray header = QByteArray(TLogFile::kHeader) + "\r\n";
        if (!durable::Replace(path, header)) {
            dialogs_.Error(kCreateError);
            return;
        }
    }
    path_ = path;
    host_.LogFilesChanged();
    // LogPath has put the file's own spelling into name by now, so the menu shows it as the folder
    // does.
    if (!LogFilesMenu.contains(*name, Qt::CaseInsensitive)) LogFilesMenu << *name;
    LoadList();
    MarkRows(0, log_.Count() - 1);
}

void TLogViewer::BtnStartOAClick() {
    const QString analyzer = host_.Analyzer();
    // Started like the auto-start programs, in a normal window; the outcome is not reported.
    if (!analyzer.isEmpty()) (void)launcher_.Launch(analyzer, QString(), TWindowMode::Normal);
}

// The marked rows as tab-separated lines under English captions, whatever the window's language;
// without marks only the caption line remains. Cells are taken at full length, without the list's
// limit.
QString TLogViewer::ClipboardText() const {
    QStringList captions;
    for (const char *c : kCaptions)
        captions << QLatin1String(c);
    if (HasVolumes())
        for (const char *c : kVolumeCaptions)
            captions << QLatin1String(c);
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = captions.join(QLatin1Char('\t')) + lineEnd;
    // Has to grow with HasVolumes just as the captions above do, or cells and captions would no
    // longer line up.
    const int columns = ColumnCount();
    for (const TRowRange &r : marked_) {
        for (int row = r.first; row <= r.last; ++row) {
            for (int c = 0; c < columns; ++c) {
                if (c > 0) text += QLatin1Char('\t');
                text += CellText(c, row);
            }
            text += lineEnd;
        }
    }
    return text;
}

// Gathers what LayoutPrint needs. The sums, the dates in the title and the number of entries are
// the texts of the last UpdateSummary, so after SetSelection the summary must be refreshed first,
// or they would not belong to the rows.
TPrintContent TLogViewer::PrintContent(bool translated) const {
    TPrintContent p;
    p.translated = translated;
    const auto text = [translated](const char *english) {
        return translated ? QCoreApplication::translate("Morvane", english)
                          : QString::fromLatin1(english);
    };
    p.title = text(QT_TRANSLATE_NOOP("Morvane", "Logfile from %1 to %2"))
                  .arg(formats_.ShortDate(EdtDatumVon), formats_.ShortDate(EdtDatumBis));
    // All fields but 5 and 6, Provider and Tariff. The order has to match the printed heads, which
    // LayoutPrint pairs with these texts by index.
    static constexpr std::array<int, 8> kFields = {0, 1, 2, 3, 4, 7, 8, 9};
    for (const TRowRange &r : marked_) {
        for (int row = r.first; row <= r.last; ++row) {
            std::array<QString, 8> texts;
            for (size_t c = 0; c < kFields.size(); ++c)
                texts[c] = log_.Field(kFields[c], row);
            p.rows.push_back(std::move(texts));
            // Each row gets an entry, even a blank one, because LayoutPrint matches volumes to
            // rows by index; leaving one out would shift the rest up.
            if (HasVolumes())
                p.volumes.push_back({CellText(kColumns, row), CellText(kColumns + 1, row)});
        }
    }
    p.sumLabel = text(QT_TRANSLATE_NOOP("Morvane", "Sum (%1 entries):")).arg(EdtEintraege);
    p.sumDuration = EdtDauer;
    p.sumUnits = EdtEinheiten;
    p.sumFees = EdtDM;
    p.averageDuration = EdtDDauer;
    p.hasVolumes = HasVolumes();
    p.sumReceived = EdtReceived;
    p.sumSent = EdtSent;
    p.averageReceived = EdtDReceived;
    p.averageSent = EdtDSent;
    // With no entries the averages stay empty instead of dividing by zero. Otherwise they are
    // fitted anew from the totals: 10 units over 3 entries print as 3.33, and an average fee of
    // 12.50 as 12.5.
    if (totals_.entries > 0) {
        const auto n = static_cast<double>(totals_.entries);
        p.averageUnits =
            FitAverage(EdtDEinheiten, static_cast<double>(totals_.units) / n, formats_);
        p.averageFees =
            FitAverage(EdtDDM, static_cast<double>(totals_.feeCents) / n / 100.0, formats_);
    }
    return p;
}

} // namespace morvane
