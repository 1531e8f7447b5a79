/*
 * Shows why a dial failed and counts down to the next try. The Redial button and the end of the
 * countdown both accept the dialog, so its result doesn't tell them apart; Cancel rejects it.
 */
#include "dialup/ui/FrmRedial.h"

#include "base/Shown.h"
#include "ui_FrmRedial.h"

#include <QStyle>

namespace morvane {

TFrmRedial::TFrmRedial(const QString &errorText, int intervalSeconds, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TFrmRedial>()), countdown_(intervalSeconds) {
    ui_->setupUi(this);
    ui_->Img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    ui_->Memo1->appendPlainText(Shown(errorText));
    ui_->Memo1->setBackgroundRole(QPalette::Button);
    ui_->Memo1->viewport()->setBackgroundRole(QPalette::Button);
    connect(ui_->BtnRedial, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui_->BtnRedial->setFocus();
    // The first tick comes one second after construction; until then LblInfo keeps the text from
    // the form.
    TmrRedial.setInterval(1000);
    connect(&TmrRedial, &QTimer::timeout, this, &TFrmRedial::TmrRedialTimer);
    TmrRedial.start();
}

TFrmRedial::~TFrmRedial() = default;

void TFrmRedial::TmrRedialTimer() {
    ui_->LblInfo->setText(countdown_.Tick());
    // Checked after Tick(), which has just moved the countdown. The timer stops first because
    // accept() only hides the dialog, and further ticks would accept it again.
    if (countdown_.Done()) {
        TmrRedial.stop();
        accept();
    }
}

} // namespace morvane
