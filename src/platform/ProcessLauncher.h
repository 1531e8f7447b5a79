#pragma once

#include "base/Result.h"

#include <QString>

#include <memory>

namespace morvane {

// How a started program's first window is shown.
enum class TWindowMode { Normal = 0, Minimized = 1, Maximized = 2 };

// One started process. It is held by its own handle, so ending it reaches only this process,
// never another copy of the same program.
class ILaunchedProcess {
  public:
    virtual ~ILaunchedProcess() = default;
    // Asks the process to end and ends it for good a few seconds later if it has not; returns at
    // once. A process that has ended already is no error.
    virtual void Close() = 0;
    virtual bool HasEnded() const = 0;
    virtual qint64 ProcessId() const = 0;
};

// Starts programs and opens documents. Dropping a handle leaves the process running.
class IProcessLauncher {
  public:
    virtual ~IProcessLauncher() = default;
    // An executable file is started with the parameters (split as a shell splits words, without
    // running a shell) in the folder of its path; any other file is opened with the desktop's
    // program for it. The error is a message for the user naming the path.
    virtual Result<std::unique_ptr<ILaunchedProcess>>
    Launch(const QString &path, const QString &parameters, TWindowMode mode) = 0;
};

} // namespace morvane
