#pragma once

#include "base/Result.h"

#include <QString>

#include <functional>

namespace morvane {

// Sound output: wave files played in the background, and the default beep.
class ISoundPlayer {
  public:
    virtual ~ISoundPlayer() = default;
    // Starts playing a wave file and returns at once. An error when it cannot start (no such
    // file, not a wave file, no sound output); a failure found only while playing is reported
    // later through failedLater, on the thread that called PlayWave.
    virtual Status PlayWave(const QString &path, std::function<void()> failedLater) = 0;
    // The desktop's default beep. Never fails visibly.
    virtual void Beep() = 0;
    // A session begins and its alerts may follow: the output is made ready now, not at the first
    // alert inside a tick.
    virtual void Prepare() {}
};

} // namespace morvane
