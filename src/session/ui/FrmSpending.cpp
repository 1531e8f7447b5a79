#include "session/ui/FrmSpending.h"

#include "base/Shown.h"

#include "ui_FrmSpending.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBarModelMapper>
#include <QVXYModelMapper>
#include <QValueAxis>

namespace morvane {

namespace {
QVXYModelMapper *MapLine(QLineSeries *series, QAbstractItemModel *model, int column,
                         QObject *owner) {
    auto *mapper = new QVXYModelMapper(owner);
    mapper->setXColumn(TSpendingChartModel::Day);
    mapper->setYColumn(column);
    mapper->setSeries(series);
    mapper->setModel(model);
    return mapper;
}
} // namespace

TFrmSpending::TFrmSpending(QList<TSpendingView> views, QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmSpending>()), views_(std::move(views)),
      model_(this) {
    ui_->setupUi(this);
    ui_->LblNone->setText(Shown(kNoBudgets));
    connect(ui_->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    auto *bars = new QBarSeries(chart_);
    auto *barMapper = new QVBarModelMapper(this);
    barMapper->setFirstBarSetColumn(TSpendingChartModel::Spent);
    barMapper->setLastBarSetColumn(TSpendingChartModel::Spent);
    barMapper->setSeries(bars);
    barMapper->setModel(&model_);
    auto *cap = new QLineSeries(chart_);
    cap->setName(tr("Cap"));
    MapLine(cap, &model_, TSpendingChartModel::Cap, this);
    auto *projection = new QLineSeries(chart_);
    projection->setName(tr("Projection"));
    MapLine(projection, &model_, TSpendingChartModel::Projection, this);
    chart_->addSeries(bars);
    chart_->addSeries(cap);
    chart_->addSeries(projection);
    auto *axisX = new QBarCategoryAxis(chart_);
    auto *axisY = new QValueAxis(chart_);
    chart_->addAxis(axisX, Qt::AlignBottom);
    chart_->addAxis(axisY, Qt::AlignLeft);
    for (QAbstractSeries *s : chart_->series()) {
        s->attachAxis(axisX);
        s->attachAxis(axisY);
    }
    chartView_ = new QChartView(chart_, ui_->ChartHost);
    chartView_->setObjectName(QStringLiteral("ChartView"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setAccessibleName(tr("Spending in the cycle by day"));
    ui_->ChartHost->layout()->addWidget(chartView_);
    BuildCyclesChart();

    connect(ui_->CbxTariff, &QComboBox::currentIndexChanged, this, &TFrmSpending::ShowView);
    ApplyPalette();
    SetViews(std::move(views_));
}

TFrmSpending::~TFrmSpending() = default;

void TFrmSpending::BuildCyclesChart() {
    cyclesChart_ = new QChart;
    cyclesChart_->setAnimationOptions(QChart::NoAnimation);
    auto *bars = new QBarSeries(cyclesChart_);
    auto *barMapper = new QVBarModelMapper(this);
    barMapper->setFirstBarSetColumn(TCycleChartModel::Spent);
    barMapper->setLastBarSetColumn(TCycleChartModel::Spent);
    barMapper->setSeries(bars);
    barMapper->setModel(&cyclesModel_);
    auto *cap = new QLineSeries(cyclesChart_);
    cap->setName(tr("Cap"));
    auto *capMapper = new QVXYModelMapper(this);
    capMapper->setXColumn(TCycleChartModel::Place);
    capMapper->setYColumn(TCycleChartModel::Cap);
    capMapper->setSeries(cap);
    capMapper->setModel(&cyclesModel_);
    cyclesChart_->addSeries(bars);
    cyclesChart_->addSeries(cap);
    auto *axisX = new QBarCategoryAxis(cyclesChart_);
    axisX->setLabelsAngle(-45);
    auto *axisY = new QValueAxis(cyclesChart_);
    cyclesChart_->addAxis(axisX, Qt::AlignBottom);
    cyclesChart_->addAxis(axisY, Qt::AlignLeft);
    for (QAbstractSeries *s : cyclesChart_->series()) {
        s->attachAxis(axisX);
        s->attachAxis(axisY);
    }
    cyclesView_ = new QChartView(cyclesChart_, ui_->CyclesHost);
    cyclesView_->setObjectName(QStringLiteral("CyclesView"));
    cyclesView_->setRenderHint(QPainter::Antialiasing);
    cyclesView_->setAccessibleName(Shown(kCyclesChartName));
    ui_->CyclesHost->layout()->addWidget(cyclesView_);
}

void TFrmSpending::ShowReading() {
    ui_->LblNone->setText(Shown(kReadingLogs));
    ui_->LblNone->setAccessibleName(ui_->LblNone->text());
}

void TFrmSpending::SetViews(QList<TSpendingView> views) {
    views_ = std::move(views);
    const QString shown = ui_->CbxTariff->currentText();
    {
        const QSignalBlocker quiet(ui_->CbxTariff);
        ui_->CbxTariff->clear();
        for (const TSpendingView &v : std::as_const(views_))
            ui_->CbxTariff->addItem(v.tariff);
        // The tariff shown before stays shown when the figures come anew.
        ui_->CbxTariff->setCurrentIndex(std::max(0, ui_->CbxTariff->findText(shown)));
    }
    ui_->LblNone->setText(Shown(kNoBudgets));
    ui_->LblNone->setAccessibleName(Shown(kNoBudgets));
    ShowView(views_.isEmpty() ? -1 : ui_->CbxTariff->currentIndex());
}

void TFrmSpending::ShowView(int index) {
    const bool any = index >= 0 && index < views_.size();
    ui_->LblNone->setVisible(views_.isEmpty());
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui_->CbxTariff, ui_->LblTariff, ui_->ChartTabs})
        w->setVisible(!views_.isEmpty());
    const TSpendingView v = any ? views_[index] : TSpendingView{};
    ui_->LblCycle->setText(v.cycleText);
    ui_->LblSpent->setText(v.spentText);
    ui_->PbSpent->setValue(v.barPercent);
    ui_->LblData->setText(v.dataText);
    ui_->PbData->setValue(v.dataBarPercent);
    ui_->PbData->setVisible(v.dataCapMb > 0);
    ui_->LblDataBarCaption->setVisible(v.dataCapMb > 0);
    ui_->LblProjection->setText(v.projectionText);
    ui_->LblAllowance->setText(v.allowanceText);
    // A screen reader reads each figure with what it is, as the main window's labels.
    const struct {
        QLabel *label;
        QLabel *caption;
    } figures[] = {{ui_->LblCycle, ui_->LblCycleCaption},
                   {ui_->LblSpent, ui_->LblSpentCaption},
                   {ui_->LblData, ui_->LblDataCaption},
                   {ui_->LblProjection, ui_->LblProjectionCaption},
                   {ui_->LblAllowance, ui_->LblAllowanceCaption}};
    for (const auto &f : figures)
        f.label->setAccessibleName(f.caption->text() + QStringLiteral(": ") + f.label->text());
    model_.SetView(v);
    if (auto *bars = qobject_cast<QBarSeries *>(chart_->series().value(0))) {
        if (!bars->barSets().isEmpty()) bars->barSets().first()->setLabel(tr("Spent"));
    }
    QStringList days;
    for (QDate d = v.figures.cycle.first; d.isValid() && d < v.figures.cycle.next; d = d.addDays(1))
        days << QString::number(d.day());
    const auto axes = chart_->axes();
    for (QAbstractAxis *axis : axes) {
        if (auto *x = qobject_cast<QBarCategoryAxis *>(axis)) {
            x->clear();
            x->append(days);
        } else if (auto *y = qobject_cast<QValueAxis *>(axis)) {
            y->setRange(0, std::max(1.0, model_.MaxValue() * 1.1));
        }
    }
    cyclesModel_.SetView(v);
    if (auto *bars = qobject_cast<QBarSeries *>(cyclesChart_->series().value(0))) {
        if (!bars->barSets().isEmpty()) bars->barSets().first()->setLabel(tr("Spent"));
    }
    for (QAbstractAxis *axis : cyclesChart_->axes()) {
        if (auto *x = qobject_cast<QBarCategoryAxis *>(axis)) {
            x->clear();
            x->append(cyclesModel_.Labels());
        } else if (auto *y = qobject_cast<QValueAxis *>(axis)) {
            y->setRange(0, std::max(1.0, cyclesModel_.MaxValue() * 1.1));
        }
    }
}

void TFrmSpending::ApplyPalette() {
    // The chart follows the window's palette: a dark theme gets dark bars' surroundings.
    const QPalette p = palette();
    const bool dark = p.color(QPalette::Window).lightness() < 128;
    for (QChart *chart : {chart_, cyclesChart_}) {
        chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
        chart->setBackgroundBrush(p.brush(QPalette::Window));
        chart->legend()->setLabelColor(p.color(QPalette::WindowText));
        for (QAbstractAxis *axis : chart->axes())
            axis->setLabelsColor(p.color(QPalette::WindowText));
    }
}

void TFrmSpending::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange && chart_ && cyclesChart_) ApplyPalette();
    QDialog::changeEvent(event);
}

} // namespace morvane
