#pragma once

#include "platform/ProcessLauncher.h"

#include <QStringList>

namespace morvane::test {

// Writes down what it was asked to start; starts nothing.
class RecordingProcessLauncher final : public IProcessLauncher {
  public:
    Result<std::unique_ptr<ILaunchedProcess>> Launch(const QString &path, const QString &parameters,
                                                     TWindowMode mode) override {
        launched << path;
        lastParameters = parameters;
        lastMode = mode;
        return Error{QStringLiteral("nothing is started in tests")};
    }
    QStringList launched;
    QString lastParameters;
    TWindowMode lastMode = TWindowMode::Minimized;
};

} // namespace morvane::test
