#pragma once

#include "tariffs/TariffRowDialog.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmEditRow;
}

namespace morvane {

class IDialogs;

// The row dialog "Edit Tariff": one tariff row, checked on OK.
class TFrmEditRow : public QDialog {
    Q_OBJECT
  public:
    TFrmEditRow(IDialogs &dialogs, QWidget *parent = nullptr);
    ~TFrmEditRow() override;

    void SetValues(const TRowDialogValues &values);
    TRowDialogValues Values() const;

    Ui::TFrmEditRow &ui() { return *ui_; }

    // OK: the checks, then accept.
    void BtnOKClick();

  private:
    std::unique_ptr<Ui::TFrmEditRow> ui_;
    IDialogs &dialogs_;
    QString name_; // as given, returned while the field is not edited
};

// The row dialog as the editor's logic asks for it: made per use, shown modally.
class TQtRowDialog final : public ITariffRowDialog {
  public:
    TQtRowDialog(IDialogs &dialogs, QWidget *parent) : dialogs_(dialogs), parent_(parent) {}
    std::optional<TRowDialogValues> Edit(const TRowDialogValues &initial) override;

  private:
    IDialogs &dialogs_;
    QWidget *parent_;
};

} // namespace morvane
