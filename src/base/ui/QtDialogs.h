#pragma once

#include "base/Dialogs.h"

class QWidget;

namespace morvane {

// Message boxes, each run with exec(): its nested event loop keeps the program's timers going.
class QtDialogs : public IDialogs {
public:
    void Error(const QString &text) override;
    void Information(const QString &text) override;
    bool Confirm(const QString &text) override;
};

} // namespace morvane
