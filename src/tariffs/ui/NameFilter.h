#pragma once

#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace morvane {

// Drops every character that a field does not accept from what is typed or pasted, and keeps
// the rest. Only the inserted text is filtered: what the field already held stays, so a name
// that came from a file is never rewritten by an edit elsewhere in it.
class TCharFilter : public QValidator {
    Q_OBJECT
  public:
    // Filters the edit's input from now on; the edit owns the filter.
    TCharFilter(std::function<bool(QChar)> accepts, QLineEdit *edit);
    State validate(QString &input, int &pos) const override;

    // Shows text as it is, unfiltered (a name read from a file).
    static void SetUnfiltered(QLineEdit *edit, const QString &text);

  private:
    std::function<bool(QChar)> accepts_;
    // The edit's text before the change being validated.
    QString held_;
};

} // namespace morvane
