#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmPsw;
}

namespace morvane {

// "Enter Password": one edit that shows "#" for every character; no logic of its own.
class TFrmPsw : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmPsw(QWidget *parent = nullptr);
    ~TFrmPsw() override;

    QString Password() const;

  private:
    std::unique_ptr<Ui::TFrmPsw> ui_;
};

} // namespace morvane
