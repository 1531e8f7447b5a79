#pragma once

#include "settings/OptionsDialog.h"
#include "settings/Settings.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class FrmOptions;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace morvane {

class IDialogs;

// The tabbed "Settings" dialog, made once at start-up and kept. It renders the working settings
// and the connection page of TOptionsDialog and forwards every change to them at once.
class TFrmOptions : public QDialog {
    Q_OBJECT
  public:
    // currencySymbol: the user's locale's, shown beside the fee threshold.
    TFrmOptions(TOptionsDialog &logic, IDialogs &dialogs, const QString &currencySymbol,
                QChar decimalSeparator, QWidget *parent = nullptr);
    ~TFrmOptions() override;

    // Shows the dialog modally on a page; the result of exec().
    int Open(TOptionsPage page);

    // The file choices, replaceable in tests; they return an empty text when cancelled.
    std::function<QString(QWidget *, const QString &)> chooseSoundFile;
    std::function<QString(QWidget *, const QString &)> chooseProgram;

    Ui::FrmOptions &Ui() { return *ui_; }
    // The sound row's controls, rows numbered as in TSettings (1 unit end ... 5 disconnect).
    QComboBox *SoundChoice(int row) const;
    QLineEdit *SoundFile(int row) const;

  public Q_SLOTS:
    void accept() override;
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct SoundRowWidgets {
        QComboBox *choice;
        QLineEdit *file;
        QToolButton *browse;
        QToolButton *play;
        QLabel *label;
    };

    void ConnectGeneral();
    void ConnectSounds();
    void ConnectConnectionPage();
    void SetUpInfo();
    void Render();
    void RenderConnectionPage();
    void SetFeeMask(int wholeDigits);
    bool FeeAcceptable() const;
    void RefuseFee();
    void FocusChanged(QWidget *old, QWidget *now);

    TOptionsDialog &logic_;
    TSettings &settings_;
    TConnectionPage &page_;
    IDialogs &dialogs_;
    QChar decimalSeparator_;
    std::unique_ptr<Ui::FrmOptions> ui_;
    SoundRowWidgets rows_[TSettings::kSoundRows];
    bool refusing_ = false;
    int feeWholeDigits_ = 0; // of the fee edit's mask; none before the first
};

} // namespace morvane
