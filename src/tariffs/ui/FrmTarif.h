#pragma once

#include "tariffs/TariffOverview.h"
#include "tariffs/TariffWindows.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmTarif;
}

namespace morvane {

// The tariff overview window: the chart of one tariff over the 24 hours of a day.
class TFrmTarif : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmTarif(const TTariffWindowContext &context, QWidget *parent = nullptr);
    ~TFrmTarif() override;

    TTariffOverview &Overview() { return overview_; }
    Ui::TFrmTarif &ui() { return *ui_; }
    void Render();

  protected:
    void done(int result) override;

  private:
    template <typename Step> void Run(Step step);

    const TTariffWindowContext &context_;
    std::unique_ptr<Ui::TFrmTarif> ui_;
    TTariffOverview overview_;
    bool rendering_ = false;
    bool viewStored_ = false;

  public:
    // Stores the view as the remembered one; run once, when the window goes.
    void StoreView();
};

} // namespace morvane
