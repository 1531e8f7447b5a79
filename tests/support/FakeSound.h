#pragma once

#include "platform/Sound.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <vector>

namespace morvane::test {

// Records what was played: "beep" or "wave:<path>". Files in failing cannot start; files in
// failingLater start and fail afterwards, when FinishPlaying() runs.
class FakeSound final : public ISoundPlayer {
  public:
    Status PlayWave(const QString &path, std::function<void()> failedLater) override {
        played << QStringLiteral("wave:") + path;
        if (failing.contains(path)) return Error{QStringLiteral("cannot play")};
        if (failingLater.contains(path)) pendingFailures.push_back(std::move(failedLater));
        return {};
    }
    void Beep() override { played << QStringLiteral("beep"); }
    void Prepare() override { ++prepared; }

    void FinishPlaying() {
        auto pending = std::move(pendingFailures);
        pendingFailures.clear();
        for (auto &f : pending)
            f();
    }

    QStringList played;
    int prepared = 0;
    QSet<QString> failing;
    QSet<QString> failingLater;

  private:
    std::vector<std::function<void()>> pendingFailures;
};

} // namespace morvane::test
