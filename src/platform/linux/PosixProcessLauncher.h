#pragma once

#include "platform/ProcessLauncher.h"

#include <functional>
#include <memory>
#include <vector>

namespace morvane {

struct TChildProcess;

// Starts programs with posix_spawn and holds each as a pidfd: signals reach the process that was
// started and no other, even after its number was given to a new one. Ended children are reaped
// from the event loop. Programs still running when the launcher goes keep running.
class TPosixProcessLauncher final : public IProcessLauncher {
  public:
    // Shows a started program's first window in a mode; unset, the mode is not applied.
    using WindowPlacer = std::function<void(qint64 pid, TWindowMode mode)>;
    // Seconds between the request to end (SIGTERM) and the kill (SIGKILL).
    static constexpr int kKillDelayMs = 3000;

    explicit TPosixProcessLauncher(WindowPlacer placeWindow = {},
                                   QString documentOpener = QStringLiteral("xdg-open"));
    ~TPosixProcessLauncher() override;

    Result<std::unique_ptr<ILaunchedProcess>> Launch(const QString &path, const QString &parameters,
                                                     TWindowMode mode) override;

  private:
    Result<std::shared_ptr<TChildProcess>> Spawn(const QString &file, const QStringList &args,
                                                 const QString &folder, bool searchPath);
    void Forget(TChildProcess *child);

    WindowPlacer placeWindow_;
    QString documentOpener_;
    // Every child not yet reaped, also those whose handle was dropped.
    std::vector<std::shared_ptr<TChildProcess>> children_;
};

} // namespace morvane
