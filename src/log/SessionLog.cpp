#include "log/SessionLog.h"

#include "base/Cp1252.h"
#include "base/Shown.h"
#include "log/DurableFile.h"
#include "log/LogConverter.h"

#include <QDir>
#include <QFileInfo>

namespace morvane {

namespace {
const QString kWriteError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Error writing to log file!"));
const QString kCreateError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Error creating log file!"));
const QString kUpdateError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Error updating log file!"));
const QString kCrashNotice = QStringLiteral(
    QT_TRANSLATE_NOOP("Morvane", "Morvane Pro has been shut down by a system crash.\n\n"
                                 "The last entry may be incorrect or insufficient."));

QByteArray FirstLine(const QByteArray &text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    return text.left(end);
}
} // namespace

TSessionLog::TSessionLog(const TProgramFolder &folder, const TFormatSettings &formats,
                         IDialogs &dialogs, const IShownFigures &shown,
                         ILogSessionSource &session, ISoundPlayer &sound)
    : folder_(folder), formats_(formats), dialogs_(dialogs), shown_(shown), session_(session),
      sound_(sound), logFile_(std::make_unique<TLogFile>(formats, TLogFile::Keeping::Ends)) {
    // A log that cannot be created here is reported by PrepareLogFile at the end of start-up.
    (void)logFile_->Create(folder_.ExeWithExtension(QLatin1String(TLogFile::kLogExtension)));
}

void TSessionLog::SwitchTo(const QString &path) {
    // The writer never reads its lines; a log it cannot read fails at its next write, which is
    // reported there.
    (void)logFile_->SetFileName(path);
}

void TSessionLog::SetLogFromCommandLine(const QString &name) {
    const QString ext = QLatin1String(TLogFile::kLogExtension);
    SwitchTo(TProgramFolder::FileNamePart(name).isEmpty() ? folder_.ExeWithExtension(ext)
                                                          : folder_.FileWithExtension(name, ext));
    logFromCommandLine_ = true;
}

void TSessionLog::ApplyLogFileSetting(const QString &logFileSetting) {
    if (logFromCommandLine_) return; // the command line named the log, already with ".mvl"
    const QString ext = QLatin1String(TLogFile::kLogExtension);
    SwitchTo(TProgramFolder::FileNamePart(logFileSetting).isEmpty()
                 ? folder_.ExeWithExtension(ext)
                 : folder_.FileWithExtension(logFileSetting, ext));
}

void TSessionLog::BeginSession(bool manual, const std::optional<QString> &connectionLog) {
    defaultLogFileName_ = logFile_->FileName();
    if (manual || !connectionLog || *connectionLog == QLatin1String(kDefaultConnectionLog)) return;
    SwitchTo(folder_.FilePath(*connectionLog + QLatin1String(TLogFile::kLogExtension)));
    PrepareLogFile();
}

void TSessionLog::EndSession() {
    if (!defaultLogFileName_.isEmpty()) SwitchTo(defaultLogFileName_);
    PrepareLogFile();
}

void TSessionLog::ReportWriteError() {
    logAvailable_ = false;
    dialogs_.Error(kWriteError);
}

void TSessionLog::LogSession(bool final) {
    if (!logAvailable_) return;
    if (session_.Timing() && final) {
        if (!logFile_->WriteStart(session_.StartTime())) ReportWriteError();
        return;
    }
    if (session_.ManualSession() && final && session_.NameManuell()) {
        const std::optional<QString> name =
            session_.QueryConnectionName(session_.ActiveConnectionName());
        session_.SetActiveConnectionName(name.value_or(QString()));
    }
    const std::optional<TShownTail> tail = ShownTail();
    if (!tail || !WriteTail(final, *tail)) ReportWriteError();
}

std::optional<TSessionLog::TShownTail> TSessionLog::ShownTail() const {
    // The time online is shown as a duration; reading it back keeps sessions of a day or more.
    const qint64 elapsed = formats_.ParseDurationText(shown_.ShownTime());
    bool unitsOk = false;
    const int units = shown_.ShownUnits().trimmed().toInt(&unitsOk);
    double fees = 0.0;
    const bool feesOk = formats_.ParseFloat(shown_.ShownFees(), fees);
    if (elapsed < 0 || !unitsOk || !feesOk) return std::nullopt;
    const TDateTime start = session_.StartTime();
    return TShownTail{start, start + static_cast<double>(elapsed) / kSecondsPerDay, units, fees};
}

Status TSessionLog::WriteTail(bool final, const TShownTail &tail) {
    // The volume goes to its tail file first: a crash before the log's line is written still
    // finds it, under the key the line will have.
    const std::optional<TRecordVolume> volume = session_.Volume();
    const QString path = logFile_->FileName();
    const TVolumeKey key{TLogFile::DateText(tail.start), formats_.ClockText(TimeOf(tail.start)),
                         formats_.ClockText(TimeOf(tail.finish))};
    if (volume) (void)WriteVolumeTail(path, key, *volume);
    const Status written = logFile_->WriteEnd(final, session_.TariffName(), tail.start, tail.finish,
                                              session_.RowName(), tail.units, tail.fees,
                                              session_.ActiveConnectionName());
    if (!written || !final || !volume) return written;
    return FinishVolumeTail(path, key, *volume);
}

void TSessionLog::RefreshTail() {
    if (!logAvailable_ || !session_.Timing()) return;
    if (const std::optional<TShownTail> tail = ShownTail()) (void)WriteTail(false, *tail);
}

void TSessionLog::PrepareLogFile() {
    const QString path = logFile_->FileName();
    if (!durable::Exists(path)) {
        // Volumes left from an earlier log of this name are not this log's.
        (void)ForgetVolumeLog(path);
        Status s = durable::Replace(path, QByteArray());
        if (s) s = logFile_->EnsureHeader();
        if (!s) {
            logAvailable_ = false;
            dialogs_.Error(kCreateError);
        }
    }
    RebuildLogList();
    if (logAvailable_) RecoverInterruptedRecord();
}

void TSessionLog::RebuildLogList() {
    logFileNames_.clear();
    logChoiceItems_ = QStringList{QLatin1String(kDefaultConnectionLog)};
    // There is no hidden attribute here: dot files count as logs, so the log of a connection
    // whose log name is empty (".mvl") is listed with an empty name.
    const QFileInfoList files =
        QDir(folder_.Folder())
            .entryInfoList({QStringLiteral("*.mvl")}, QDir::Files | QDir::Hidden,
                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName().chopped(4);
        if (logChoiceItems_.contains(name, Qt::CaseInsensitive)) continue;
        logChoiceItems_ << name;
        logFileNames_ << name;
    }
    std::stable_sort(logFileNames_.begin(), logFileNames_.end(),
                     [](const QString &a, const QString &b) {
                         return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                     });
    if (onLogListChanged) onLogListChanged();
}

void TSessionLog::RecoverInterruptedRecord() {
    QString tail = logFile_->TailFileName();
    if (!durable::Exists(tail)) {
        // Files that come from Windows may carry the extension in capitals.
        tail = TProgramFolder::ChangeExtension(logFile_->FileName(), QStringLiteral(".ERR"));
        if (!durable::Exists(tail)) {
            RecoverVolumes(); // the crash came after the log's line, before the volume's
            return;
        }
    }
    sound_.Beep();
    dialogs_.Information(kCrashNotice);
    Result<QByteArray> text = durable::ReadAll(tail);
    bool ok = text.ok();
    // Only a lone head at the log's end waits for this tail. A log that ends in a complete line
    // (the crash came after the tail was written, or before the head was) would get a line that
    // is no record. The ends are read afresh: the viewer may have rewritten the log.
    const int last = durable::LastByte(logFile_->FileName());
    const bool loneHead = last >= 0 && last != '\n' && last != '\r' && logFile_->Load().ok() &&
                          logFile_->Count() > 0 &&
                          logFile_->LastCompleteIndex() == logFile_->Count() - 2;
    if (ok && loneHead) ok = logFile_->AppendLine(FromCp1252(FirstLine(text.value())), true).ok();
    if (!ok) {
        logAvailable_ = false;
        dialogs_.Error(kUpdateError);
    }
    (void)durable::Remove(tail);
    RecoverVolumes();
}

void TSessionLog::RecoverVolumes() {
    const QString path = logFile_->FileName();
    if (!durable::Exists(VolumeTailPath(path))) return;
    QByteArray last;
    if (logFile_->Load().ok() && logFile_->Count() > 0 &&
        logFile_->LastCompleteIndex() == logFile_->Count() - 1)
        last = logFile_->LineBytes(logFile_->Count() - 1).toByteArray();
    // A companion that cannot be completed loses this one volume; the log is not held up.
    (void)RecoverVolumeTail(path, last);
}

QStringList TSessionLog::ConvertOldLogs(int ver, int *converted) {
    if (converted) *converted = 0;
    if (ver >= 800) return {};
    return ConvertOldLogFiles(folder_.Folder(), converted);
}

} // namespace morvane
