#pragma once

#include <QObject>

#include <functional>
#include <thread>

namespace morvane {

// Work that must not hold up the thread that asks for it (reading every log while ticks go on).
class IBackgroundTasks {
  public:
    virtual ~IBackgroundTasks() = default;
    // work runs on another thread; done runs afterwards on the asking thread, from its event
    // loop. One task at a time: the caller starts the next after the last one's done.
    virtual void Run(std::function<void()> work, std::function<void()> done) = 0;
};

// A thread of its own per task. Its end is queued to the thread that made this object; once the
// object is gone a pending end is dropped. The destructor waits for running work, which its
// owner has told to stop.
class TThreadTasks final : public IBackgroundTasks {
  public:
    TThreadTasks() = default;
    ~TThreadTasks() override;
    void Run(std::function<void()> work, std::function<void()> done) override;

  private:
    QObject context_;
    std::thread thread_;
};

} // namespace morvane
