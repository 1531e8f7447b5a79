#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

// The "Connection name" prompt of manual sessions, shown modally (timers keep firing inside it).
class INamePrompt {
  public:
    virtual ~INamePrompt() = default;
    // names: the remembered names, most recent first, the first one offered; initial, when not
    // empty, stands in the edit field instead. The text on OK, nothing on Cancel.
    virtual std::optional<QString> Ask(const QStringList &names, const QString &initial) = 0;
};

} // namespace morvane
