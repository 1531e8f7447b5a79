#pragma once

#include "base/Shown.h"
#include <QString>

namespace morvane {

// The redial window's counter: set to the interval when the window opens (0 counts as 1), one
// step a second; the window closes with OK when it reaches 0.
class TRedialCountdown {
  public:
    explicit TRedialCountdown(int intervalSeconds)
        : counter_(intervalSeconds < 1 ? 1 : intervalSeconds) {}

    // One second passed: the new text of LblInfo.
    QString Tick() {
        --counter_;
        return QCoreApplication::translate("Morvane", "Next redial in %1 Seconds.").arg(counter_);
    }
    bool Done() const { return counter_ <= 0; }
    int Counter() const { return counter_; }

  private:
    int counter_;
};

} // namespace morvane
