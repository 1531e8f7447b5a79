#pragma once

#include "log/LogViewerHost.h"

#include <deque>

namespace morvane::test {

// The running program as the log viewer sees it, set by the test.
class FakeLogViewerHost final : public ILogViewerHost {
  public:
    bool Timing() const override { return timing; }
    bool LogAvailable() const override { return logAvailable; }
    QString LogFilePath() const override { return logFile; }
    QStringList LogFileNames() const override { return logFileNames; }
    void LogFilesChanged() override { ++logFilesChanged; }
    void LogRewritten(const QString &path) override { rewritten << path; }
    QString Analyzer() const override { return analyzer; }
    int FreeMinutesUsed() const override { return freeMinutesUsed; }
    QString SettingsFilePath() const override { return settingsFile; }

    bool timing = false;
    bool logAvailable = true;
    QString logFile;
    QStringList logFileNames;
    int logFilesChanged = 0;
    QStringList rewritten;
    QString analyzer;
    int freeMinutesUsed = 0;
    QString settingsFile;
};

// Answers "Create new logfile" from a script; an unscripted one is cancelled.
class ScriptedNewLogPrompt final : public INewLogPrompt {
  public:
    std::optional<QString> Ask() override {
        ++asked;
        if (answers.empty()) return std::nullopt;
        std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::optional<QString>> answers;
    int asked = 0;
};

} // namespace morvane::test
