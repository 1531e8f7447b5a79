#pragma once

#include "log/SessionLog.h"

#include <deque>

namespace morvane::test {

// The session figures that the log writer reads, set by the test. The name prompt answers from
// a script: a text for OK, a null QString for Cancel.
class FakeLogSession : public ILogSessionSource {
  public:
    bool timing = false;
    bool manualSession = false;
    bool nameManuell = false;
    TDateTime startTime = 0.0;
    QString activeConnectionName;
    QString tariffName;
    QString rowName;
    std::deque<QString> promptAnswers;
    QStringList promptsShown; // the initial text of each prompt

    bool Timing() const override { return timing; }
    bool ManualSession() const override { return manualSession; }
    TDateTime StartTime() const override { return startTime; }
    QString ActiveConnectionName() const override { return activeConnectionName; }
    void SetActiveConnectionName(const QString &name) override { activeConnectionName = name; }
    QString TariffName() const override { return tariffName; }
    QString RowName() const override { return rowName; }
    bool NameManuell() const override { return nameManuell; }
    std::optional<QString> QueryConnectionName(const QString &initial) override {
        promptsShown << initial;
        if (promptAnswers.empty()) return std::nullopt;
        const QString a = promptAnswers.front();
        promptAnswers.pop_front();
        if (a.isNull()) return std::nullopt;
        return a;
    }
};

} // namespace morvane::test
