#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

namespace morvane {

// What loading and saving the settings reach outside the settings themselves: the main window,
// the log file and the tariff catalogue.
class ISettingsHost {
  public:
    virtual ~ISettingsHost() = default;
    // Let the platform handle the window messages that are waiting.
    virtual void ProcessPendingEvents() = 0;
    virtual QPoint MainWindowPosition() const = 0;
    virtual void MoveMainWindow(const QPoint &topLeft) = 0;
    // Make the main window a normal window, not on top of the others.
    virtual void MakeMainWindowNormal() = 0;
    // Full path of the current log file, and whether "/L:" named it.
    virtual QString LogFilePath() const = 0;
    virtual void SetLogFilePath(const QString &path) = 0;
    virtual bool LogFromCommandLine() const = 0;
    // Names of the tariff files, for the tariff of manual sessions.
    virtual QStringList TariffNames() const = 0;
};

} // namespace morvane
