#pragma once

#include "base/DateTime.h"
#include "base/Dialogs.h"
#include "log/LogFile.h"
#include "log/ShownFigures.h"
#include "log/VolumeLog.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "platform/Sound.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace morvane {

// What the log writer reads of the running session. The session monitor implements it over its
// own state, the cost engine and the settings.
class ILogSessionSource {
  public:
    virtual ~ILogSessionSource() = default;
    virtual bool Timing() const = 0;
    virtual bool ManualSession() const = 0;
    virtual TDateTime StartTime() const = 0;
    virtual QString ActiveConnectionName() const = 0;
    virtual void SetActiveConnectionName(const QString &name) = 0;
    // The session's tariff file and the tariff row in force.
    virtual QString TariffName() const = 0;
    virtual QString RowName() const = 0;
    // Setting "NameManuell": ask for a name when a manual session is logged.
    virtual bool NameManuell() const = 0;
    // The connection name prompt, its field filled with initial; empty on Cancel.
    virtual std::optional<QString> QueryConnectionName(const QString &initial) = 0;
    // What the session's connection moved so far; nullopt when it has no counters.
    virtual std::optional<TRecordVolume> Volume() const { return std::nullopt; }
};

// Which log a session goes to, writing its record in two halves, completing a record that a
// crash left open, and the list of logs beside the program.
class TSessionLog {
  public:
    static constexpr const char *kDefaultConnectionLog = "(Default)";

    // Creates the log object for the default log (the executable's name with ".mvl").
    TSessionLog(const TProgramFolder &folder, const TFormatSettings &formats, IDialogs &dialogs,
                const IShownFigures &shown, ILogSessionSource &session, ISoundPlayer &sound);

    TLogFile &logFile() { return *logFile_; }
    const TLogFile &logFile() const { return *logFile_; }
    bool logAvailable() const { return logAvailable_; }
    // Other log errors (the viewer's row deletion) end writing for the rest of the run too.
    void ClearLogAvailable() { logAvailable_ = false; }
    const QString &defaultLogFileName() const { return defaultLogFileName_; }
    // Names of the logs beside the program, sorted.
    const QStringList &logFileNames() const { return logFileNames_; }
    // Items of the settings dialog's log choice: "(Default)", then the logs in the order found.
    const QStringList &logChoiceItems() const { return logChoiceItems_; }
    bool logFromCommandLine() const { return logFromCommandLine_; }
    // Told after every rebuild of the log list.
    std::function<void()> onLogListChanged;

    // "/L:" name.
    void SetLogFromCommandLine(const QString &name);
    // The setting "LogFile", unless the command line named the log.
    void ApplyLogFileSetting(const QString &logFileSetting);

    // Session start: remember the log in use, then, for a detected session, switch to the
    // connection's own log (entry 4 of its settings) unless it is "(Default)". A connection that
    // is not in the list passes no entry and stays on the default log.
    void BeginSession(bool manual, const std::optional<QString> &connectionLog);
    // Session end or an abandoned start: back to the log in use before the session.
    void EndSession();

    // Writes the part of the running session's record that the moment calls for. Failures end in
    // a message and clear logAvailable.
    void LogSession(bool final);
    // Brings the tail file up to the running figures, so that a crash loses only what came after
    // the last refresh. A failure is silent and leaves the tail file as it was: the record is
    // still finished at the session end.
    void RefreshTail();
    // Makes sure the log exists with its header, lists the logs, completes an interrupted record.
    void PrepareLogFile();
    // Rewrites logs of the older fixed-column layout when the settings are older than 800.
    // Returns the errors of logs that could not be converted; they keep their old content.
    // converted (when given) is set to the number of logs rewritten.
    QStringList ConvertOldLogs(int ver, int *converted = nullptr);
    // Lists the logs beside the program anew (the viewer made one). Unlike PrepareLogFile it
    // leaves the tail file alone: a session may be running.
    void RebuildLogList();

  private:
    struct TShownTail {
        TDateTime start = 0;
        TDateTime finish = 0;
        int units = 0;
        double fees = 0;
    };
    // The figures shown on the displays; empty when one does not convert.
    std::optional<TShownTail> ShownTail() const;
    Status WriteTail(bool final, const TShownTail &tail);
    void SwitchTo(const QString &path);
    void ReportWriteError();
    void RecoverInterruptedRecord();
    // Completes the companion line a crash left in its tail file.
    void RecoverVolumes();

    const TProgramFolder &folder_;
    const TFormatSettings &formats_;
    IDialogs &dialogs_;
    const IShownFigures &shown_;
    ILogSessionSource &session_;
    ISoundPlayer &sound_;

    std::unique_ptr<TLogFile> logFile_;
    bool logAvailable_ = true;
    bool logFromCommandLine_ = false;
    QString defaultLogFileName_;
    QStringList logFileNames_;
    QStringList logChoiceItems_;
};

} // namespace morvane
