#pragma once

#include "session/NamePrompt.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class FrmQryName;
}

namespace morvane {

// "Connection name": a combo box with an edit field offering the names used before.
class TFrmQryName : public QDialog {
    Q_OBJECT
  public:
    TFrmQryName(const QStringList &names, const QString &initial, QWidget *parent = nullptr);
    ~TFrmQryName() override;

    QString Text() const;

  private:
    std::unique_ptr<Ui::FrmQryName> ui_;
};

// The prompt as the logic asks for it: a dialog made for one showing and freed after it.
class QtNamePrompt final : public INamePrompt {
  public:
    std::optional<QString> Ask(const QStringList &names, const QString &initial) override;

    // True while the program ends on a termination signal: no one is there to answer, so the
    // session is logged as after Cancel.
    std::function<bool()> ending;
};

} // namespace morvane
