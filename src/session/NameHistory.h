#pragma once

#include "session/NamePrompt.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

// The names given to manual sessions, kept in the section "History" of the settings file named
// after the executable (whatever "/I:" names), under the keys "0" to "9", "0" the most recent.
class TNameHistory {
  public:
    static constexpr int kMaxNames = 10;

    explicit TNameHistory(QString historyFilePath);

    // The remembered names in file order.
    QStringList Names() const;
    // Puts a name at the top: an equal one (without regard to case) goes, the list keeps ten.
    static QStringList WithName(QStringList names, const QString &name);

    // The prompt's protocol: shows it with the remembered names; a non-empty text on OK is
    // remembered. The text on OK (possibly empty), nothing on Cancel.
    std::optional<QString> Query(INamePrompt &prompt, const QString &initial) const;

  private:
    QString path_;
};

} // namespace morvane
