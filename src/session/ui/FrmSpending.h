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

// "Spending": for each tariff with a budget, its cycle, what is spent against the cap, the data
// used against the data cap, the projection and the allowance per day, and charts of the cycle by
// day and of the last twelve cycles, each read from a model.
class TFrmSpending : public QDialog {
    Q_OBJECT
  public:
    TFrmSpending(QList<TSpendingView> views, QWidget *parent = nullptr);
    ~TFrmSpending() override;

    Ui::FrmSpending &ui() { return *ui_; }
    QChartView *ChartView() const { return chartView_; }
    QChartView *CyclesView() const { return cyclesView_; }
    const TSpendingChartModel &Model() const { return model_; }
    const TCycleChartModel &CyclesModel() const { return cyclesModel_; }

    // While the logs are read: the window says so, and shows the views once they are in.
    void ShowReading();
    void SetViews(QList<TSpendingView> views);

  protected:
    void changeEvent(QEvent *event) override;

  private:
    void ShowView(int index);
    void ApplyPalette();

    std::unique_ptr<Ui::FrmSpending> ui_;
    QList<TSpendingView> views_;
    TSpendingChartModel model_;
    TCycleChartModel cyclesModel_;
    QChart *chart_ = nullptr;
    QChartView *chartView_ = nullptr;
    QChart *cyclesChart_ = nullptr;
    QChartView *cyclesView_ = nullptr;
};

} // namespace morvane
