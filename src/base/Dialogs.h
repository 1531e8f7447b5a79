#pragma once

#include <QString>

namespace morvane {

// Every modal dialog the logic opens goes through here, so tests can script the answers and run
// nested ticks from inside a "dialog". The Qt implementation runs each with exec(), whose nested
// event loop keeps the program's timers firing.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    // Error box with an OK button.
    virtual void Error(const QString &text) = 0;
    // Information box with an OK button.
    virtual void Information(const QString &text) = 0;
    // Confirmation box with Yes and No; true for Yes.
    virtual bool Confirm(const QString &text) = 0;
};

} // namespace morvane
