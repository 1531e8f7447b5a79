/*
 * Asks for a password. OK accepts and Cancel rejects; Password() reads the edit itself, so it
 * gives the typed text whichever button closed the dialog.
 */
#include "dialup/ui/FrmPsw.h"

#include "ui_FrmPsw.h"

namespace morvane {

TFrmPsw::TFrmPsw(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TFrmPsw>()) {
    ui_->setupUi(this);
    connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui_->EdtPsw->setFocus();
}

// Defined here because unique_ptr can delete the form only where its type is complete.
TFrmPsw::~TFrmPsw() = default;

QString TFrmPsw::Password() const { return ui_->EdtPsw->text(); }

} // namespace morvane
