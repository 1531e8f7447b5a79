#pragma once

#include "log/LogViewerHost.h"

namespace morvane {

class TMainForm;

// The running program as the log viewer sees it: the main window's session, log and settings.
class TMainFormLogViewerHost final : public ILogViewerHost {
  public:
    explicit TMainFormLogViewerHost(TMainForm &form) : form_(form) {}

    bool Timing() const override;
    bool LogAvailable() const override;
    QString LogFilePath() const override;
    QStringList LogFileNames() const override;
    void LogFilesChanged() override;
    void LogRewritten(const QString &path) override;
    QString Analyzer() const override;
    int FreeMinutesUsed() const override;
    QString SettingsFilePath() const override;

  private:
    TMainForm &form_;
};

} // namespace morvane
