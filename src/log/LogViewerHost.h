#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

// What the log viewer reads and tells of the running program: the main window fills it.
class ILogViewerHost {
  public:
    virtual ~ILogViewerHost() = default;
    // A session is being timed.
    virtual bool Timing() const = 0;
    virtual bool LogAvailable() const = 0;
    // The log the main window writes to.
    virtual QString LogFilePath() const = 0;
    // Names of the logs beside the program, sorted.
    virtual QStringList LogFileNames() const = 0;
    // A new log exists: the lists of logs are built anew from the files present.
    virtual void LogFilesChanged() = 0;
    // The viewer replaced the file of a log (rows deleted).
    virtual void LogRewritten(const QString &path) = 0;
    // Setting "Analyzer": the analysis program's path.
    virtual QString Analyzer() const = 0;
    virtual int FreeMinutesUsed() const = 0;
    virtual QString SettingsFilePath() const = 0;
};

// The dialog "Create new logfile": the name typed, or nothing when cancelled.
class INewLogPrompt {
  public:
    virtual ~INewLogPrompt() = default;
    virtual std::optional<QString> Ask() = 0;
};

} // namespace morvane
