#pragma once

#include <QString>

namespace morvane {

// The running session's figures as the window shows them. The log line is written from what the
// user saw, so the window's model provides them.
class IShownFigures {
public:
    virtual ~IShownFigures() = default;
    virtual QString ShownTime() const = 0;  // time online
    virtual QString ShownUnits() const = 0; // charged units
    virtual QString ShownFees() const = 0;  // fees
};

} // namespace morvane
