#pragma once

#include "log/LogViewerHost.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class TFrmNewFile;
}

namespace morvane {

// "Create new logfile": a name of letters and digits only.
class TFrmNewFile : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmNewFile(QWidget *parent = nullptr);
    ~TFrmNewFile() override;

    QLineEdit *EdtName = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

    // Letters A to Z and a to z, digits and Backspace; every other character is discarded.
    static bool Accepts(QChar c);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    std::unique_ptr<Ui::TFrmNewFile> ui_;
};

// The prompt as the viewer's logic asks it.
class TQtNewLogPrompt final : public INewLogPrompt {
  public:
    explicit TQtNewLogPrompt(QWidget *parent) : parent_(parent) {}
    std::optional<QString> Ask() override;

  private:
    QWidget *parent_;
};

} // namespace morvane
