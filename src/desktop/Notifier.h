#pragma once

#include <QString>

namespace morvane {

// A desktop notification: shown beside whatever the user does, never waited for.
class INotifier {
  public:
    virtual ~INotifier() = default;
    virtual void Notify(const QString &summary, const QString &body) = 0;
};

} // namespace morvane
