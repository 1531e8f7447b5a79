#pragma once

#include <QValidator>

#include <functional>

namespace morvane {

// Drops every character that a field does not accept, typed or pasted, and keeps the rest.
class TCharFilter : public QValidator {
    Q_OBJECT
  public:
    TCharFilter(std::function<bool(QChar)> accepts, QObject *parent);
    State validate(QString &input, int &pos) const override;

  private:
    std::function<bool(QChar)> accepts_;
};

} // namespace morvane
