#pragma once

#include "tariffs/EditorLayout.h"
#include "tariffs/TariffEditor.h"
#include "tariffs/TariffWindows.h"
#include "tariffs/ui/FrmEditRow.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmEditor;
}

namespace morvane {

// The tariff editor window: renders TTariffEditor and forwards the user's actions to it.
class TFrmEditor : public QDialog {
    Q_OBJECT
  public:
    // rowDialog: the row dialog to use; null for the Qt one.
    TFrmEditor(const TTariffWindowContext &context, ITariffRowDialog *rowDialog = nullptr,
               QWidget *parent = nullptr);
    ~TFrmEditor() override;

    TTariffEditor &Editor() { return editor_; }
    Ui::TFrmEditor &ui() { return *ui_; }
    // Brings the controls up to the logic's state; only what differs is set.
    void Render();
    // The close step; false when the tariff could not be written and the user keeps editing.
    // mayAsk false: the program is ending, so nothing is asked.
    bool FormClose(bool mayAsk = true);

  protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    template <typename Step> void Run(Step step);
    void WriteLayout();
    void ConnectBudget();
    void RenderBudget();

    const TTariffWindowContext &context_;
    std::unique_ptr<Ui::TFrmEditor> ui_;
    TQtRowDialog qtRowDialog_;
    TTariffEditor editor_;
    bool closed_ = false;
    bool rendering_ = false;
};

} // namespace morvane
