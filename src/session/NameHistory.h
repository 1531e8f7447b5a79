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

    // The remembered names in file order, trimmed, without empty ones and without a second
    // name equal to an earlier one but for case.
    QStringList Names() const;
    // Puts a trimmed name at the top: every equal one (without regard to case) goes, so the
    // newest spelling stays; the list keeps ten.
    static QStringList WithName(QStringList names, const QString &name);

    // The prompt's protocol: shows it with the remembered names; the text on OK, trimmed, is
    // remembered unless it is empty. That text (possibly empty) on OK, nothing on Cancel.
    std::optional<QString> Query(INamePrompt &prompt, const QString &initial) const;

  private:
    QString path_;
};

} // namespace morvane
