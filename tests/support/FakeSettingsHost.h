/*
 * Stands in for the main window and the log while settings are loaded or saved. Tests preset the
 * public fields that the getters return, and afterwards read the changed values and the counters.
 */
#pragma once

#include "settings/SettingsHost.h"

namespace morvane::test {

// Records what loading and saving the settings do to the main window and the log.
class FakeSettingsHost final : public ISettingsHost {
  public:
    void ProcessPendingEvents() override { ++pendingEventRuns; }
    QPoint MainWindowPosition() const override { return position; }
    void MoveMainWindow(const QPoint &topLeft) override {
        position = topLeft;
        // Counts a move to the same position too, which the position alone would not show.
        ++moves;
    }
    void MakeMainWindowNormal() override { onTop = false; }
    QString LogFilePath() const override { return logFile; }
    void SetLogFilePath(const QString &path) override { logFile = path; }
    bool LogFromCommandLine() const override { return logFromCommandLine; }
    QStringList TariffNames() const override { return tariffs; }

    QPoint position{0, 0};
    int moves = 0;
    int pendingEventRuns = 0;
    // Starts as true so that a call of MakeMainWindowNormal shows.
    bool onTop = true;
    QString logFile;
    bool logFromCommandLine = false;
    QStringList tariffs;
};

} // namespace morvane::test
