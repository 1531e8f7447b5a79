#include "session/BackgroundTasks.h"

#include "base/FreedMemory.h"

namespace morvane {

TThreadTasks::~TThreadTasks() {
    // Before context_ goes: the work may still post its end to it.
    if (thread_.joinable()) thread_.join();
}

void TThreadTasks::Run(std::function<void()> work, std::function<void()> done) {
    // The task before has posted its end, so its thread is leaving or gone.
    if (thread_.joinable()) thread_.join();
    QObject *context = &context_;
    thread_ =
        std::thread([this, work = std::move(work), done = std::move(done), context]() mutable {
            work();
            // What the work freed goes back, so a program at rest is no larger for having read a
            // long log once.
            GiveBackFreedMemory();
            // Queued to the context's thread; a context destroyed first drops it.
            QMetaObject::invokeMethod(
                context,
                [this, done = std::move(done)] {
                    if (thread_.joinable()) thread_.join();
                    done();
                },
                Qt::QueuedConnection);
        });
}

} // namespace morvane
