#include "tariffs/ui/FrmEditRow.h"

#include "base/Dialogs.h"
#include "tariffs/UnitSteps.h"
#include "tariffs/ui/NameFilter.h"

#include "ui_FrmEditRow.h"

namespace morvane {

TFrmEditRow::TFrmEditRow(IDialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmEditRow>()), dialogs_(dialogs) {
    // A fixed dialog without title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui_->setupUi(this);
    using L = TRowDialogLimits;
    ui_->EdtName->setMaxLength(L::kNameMaxLength);
    // ";" separates the fields of a row in the file.
    new TCharFilter([](QChar c) { return c != QLatin1Char(';'); }, ui_->EdtName);
    ui_->EdtVon->setRange(L::kFromMin, L::kFromMax);
    ui_->EdtBis->setRange(L::kToMin, L::kToMax);
    ui_->EdtPreis->setRange(0, L::kPriceMax);
    ui_->EdtPro->setRange(L::kSecondsMin, L::kSecondsMax);
    ui_->EdtZyklus->setRange(L::kSecondsMin, L::kSecondsMax);
    for (QSpinBox *spin : {ui_->EdtVon, ui_->EdtBis, ui_->EdtPreis, ui_->EdtPro, ui_->EdtZyklus})
        spin->setWrapping(false);
    connect(ui_->BtnOK, &QPushButton::clicked, this, &TFrmEditRow::BtnOKClick);
    connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmEditRow::~TFrmEditRow() = default;

void TFrmEditRow::SetValues(const TRowDialogValues &v) {
    // The field holds at most 200 characters; a longer name from a file is kept unless edited.
    name_ = v.name;
    TCharFilter::SetUnfiltered(ui_->EdtName, v.name);
    ui_->EdtVon->setValue(v.from);
    ui_->EdtBis->setValue(v.to);
    ui_->EdtPreis->setValue(v.price);
    ui_->EdtPro->setValue(v.per);
    ui_->EdtZyklus->setValue(v.cycle);
    ui_->EdtStufen->setText(v.steps);
    // No button at all for a day code the dialog does not know.
    for (QRadioButton *r : {ui_->RadWT, ui_->RadWE, ui_->RadTaeglich})
        r->setAutoExclusive(false);
    ui_->RadWT->setChecked(v.day == 0);
    ui_->RadWE->setChecked(v.day == 1);
    ui_->RadTaeglich->setChecked(v.day == 2);
    for (QRadioButton *r : {ui_->RadWT, ui_->RadWE, ui_->RadTaeglich})
        r->setAutoExclusive(true);
}

TRowDialogValues TFrmEditRow::Values() const {
    TRowDialogValues v;
    v.name = ui_->EdtName->isModified() ? ui_->EdtName->text() : name_;
    v.from = ui_->EdtVon->value();
    v.to = ui_->EdtBis->value();
    v.price = ui_->EdtPreis->value();
    v.per = ui_->EdtPro->value();
    v.cycle = ui_->EdtZyklus->value();
    v.steps = ui_->EdtStufen->text().trimmed();
    if (ui_->RadWT->isChecked())
        v.day = 0;
    else if (ui_->RadWE->isChecked())
        v.day = 1;
    else if (ui_->RadTaeglich->isChecked())
        v.day = 2;
    else
        v.day = std::nullopt;
    return v;
}

void TFrmEditRow::BtnOKClick() {
    // A spin box whose text was cleared still holds its last value; the empty text counts.
    QString message = CheckRowDialog(ui_->EdtName->text(), ui_->EdtPreis->cleanText(),
                                     ui_->EdtVon->value(), ui_->EdtBis->value());
    if (message.isEmpty()) message = CheckUnitSteps(ui_->EdtStufen->text());
    if (!message.isEmpty()) {
        dialogs_.Error(message);
        return;
    }
    accept();
}

std::optional<TRowDialogValues> TQtRowDialog::Edit(const TRowDialogValues &initial) {
    TFrmEditRow dialog(dialogs_, parent_);
    dialog.SetValues(initial);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Values();
}

} // namespace morvane
