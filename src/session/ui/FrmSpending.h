#pragma once

#include "session/Spending.h"

#include <QDialog>

#include <memory>

namespace Ui {
class FrmSpending;
}

class QChart;
class QChartView;

namespace morvane {

// "Spending": for each tariff with a budget, its cycle, what is spent against the cap, the
// projection and the allowance per day, and a chart of the cycle by day read from a model.
class TFrmSpending : public QDialog {
    Q_OBJECT
  public:
    TFrmSpending(QList<TSpendingView> views, QWidget *parent = nullptr);
    ~TFrmSpending() override;

    Ui::FrmSpending &ui() { return *ui_; }
    QChartView *ChartView() const { return chartView_; }
    const TSpendingChartModel &Model() const { return model_; }

  protected:
    void changeEvent(QEvent *event) override;

  private:
    void ShowView(int index);
    void ApplyPalette();

    std::unique_ptr<Ui::FrmSpending> ui_;
    QList<TSpendingView> views_;
    TSpendingChartModel model_;
    QChart *chart_ = nullptr;
    QChartView *chartView_ = nullptr;
};

} // namespace morvane
