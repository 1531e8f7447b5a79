/*
 * Answers the log viewer from the main window's current state, asked anew at each call and never
 * cached. The window is held by reference and must outlive this object.
 */
#include "mainform/LogViewerHost.h"

#include "mainform/MainForm.h"
#include "mainform/SessionParts.h"

namespace morvane {

bool TMainFormLogViewerHost::Timing() const { return form_.session.timing; }

bool TMainFormLogViewerHost::LogAvailable() const { return form_.LogAvailable(); }

QString TMainFormLogViewerHost::LogFilePath() const { return form_.LogFilePath(); }

// The session parts exist only once FormCreate has made them; before that the list is empty.
QStringList TMainFormLogViewerHost::LogFileNames() const {
    return form_.parts ? form_.parts->log.logFileNames() : QStringList();
}

void TMainFormLogViewerHost::LogFilesChanged() {
    if (form_.parts) form_.parts->log.RebuildLogList();
}

// The path is compared as text, so it must be written as LogFilePath gives it. A rewrite of
// another log needs no reload.
void TMainFormLogViewerHost::LogRewritten(const QString &path) {
    // The writer's picture of its file (its lines, where it ends) is read anew.
    if (form_.parts && form_.parts->log.logFile().FileName() == path)
        (void)form_.parts->log.logFile().Load();
}

QString TMainFormLogViewerHost::Analyzer() const { return form_.settings.EdtAnalyzer(); }

int TMainFormLogViewerHost::FreeMinutesUsed() const { return form_.settings.freeMinutesUsed; }

QString TMainFormLogViewerHost::SettingsFilePath() const { return form_.settingsFilePath; }

} // namespace morvane
