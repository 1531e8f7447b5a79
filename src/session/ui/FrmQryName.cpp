/*
 * Asks for a connection name in a modal dialog and returns the text, or nothing when the dialog is
 * cancelled or the program is ending.
 */
#include "session/ui/FrmQryName.h"

#include "ui_FrmQryName.h"

#include <QLineEdit>
#include <QPushButton>

namespace morvane {

TFrmQryName::TFrmQryName(const QStringList &names, const QString &initial, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::FrmQryName>()) {
    ui_->setupUi(this);
    // The list keeps its own order; typing a name never adds it behind the dialog's back.
    ui_->CbxName->setInsertPolicy(QComboBox::NoInsert);
    ui_->CbxName->addItems(names);
    if (!names.isEmpty()) ui_->CbxName->setCurrentIndex(0);
    // Set after the index, so a given name replaces the first listed one in the edit field.
    if (!initial.isEmpty()) ui_->CbxName->setEditText(initial);
    // With all text selected, typing replaces the suggestion. The form's combo box must be
    // editable, or there is no line edit.
    ui_->CbxName->lineEdit()->selectAll();
    connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the form class is complete, as the unique_ptr needs to delete it.
TFrmQryName::~TFrmQryName() = default;

QString TFrmQryName::Text() const { return ui_->CbxName->currentText(); }

std::optional<QString> QtNamePrompt::Ask(const QStringList &names, const QString &initial) {
    if (ending && ending()) return std::nullopt;
    TFrmQryName dialog(names, initial);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Text();
}

} // namespace morvane
