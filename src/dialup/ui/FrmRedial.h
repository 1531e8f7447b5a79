#pragma once

#include "dialup/RedialCountdown.h"

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class TFrmRedial;
}

namespace morvane {

// "Error": the dial's error text and the countdown to the next dial. Accepted when the countdown
// ends or "&Dial now" is pressed.
class TFrmRedial : public QDialog {
    Q_OBJECT
  public:
    TFrmRedial(const QString &errorText, int intervalSeconds, QWidget *parent = nullptr);
    ~TFrmRedial() override;

    QTimer TmrRedial;

  private:
    void TmrRedialTimer();

    std::unique_ptr<Ui::TFrmRedial> ui_;
    TRedialCountdown countdown_;
};

} // namespace morvane
