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

    for (const TSpendingView &v : views_)
        ui_->CbxTariff->addItem(v.tariff);
    connect(ui_->CbxTariff, &QComboBox::currentIndexChanged, this, &TFrmSpending::ShowView);
    ApplyPalette();
    ShowView(views_.isEmpty() ? -1 : 0);
}

TFrmSpending::~TFrmSpending() = default;

void TFrmSpending::ShowView(int index) {
    const bool any = index >= 0 && index < views_.size();
    ui_->LblNone->setVisible(views_.isEmpty());
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui_->CbxTariff, ui_->LblTariff, ui_->ChartHost})
        w->setVisible(!views_.isEmpty());
    const TSpendingView v = any ? views_[index] : TSpendingView{};
    ui_->LblCycle->setText(v.cycleText);
    ui_->LblSpent->setText(v.spentText);
    ui_->PbSpent->setValue(v.barPercent);
    ui_->LblData->setText(v.dataText);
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
}

void TFrmSpending::ApplyPalette() {
    // The chart follows the window's palette: a dark theme gets dark bars' surroundings.
    const QPalette p = palette();
    const bool dark = p.color(QPalette::Window).lightness() < 128;
    chart_->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart_->setBackgroundBrush(p.brush(QPalette::Window));
    chart_->legend()->setLabelColor(p.color(QPalette::WindowText));
    for (QAbstractAxis *axis : chart_->axes())
        axis->setLabelsColor(p.color(QPalette::WindowText));
}

void TFrmSpending::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange && chart_) ApplyPalette();
    QDialog::changeEvent(event);
}

} // namespace morvane
