/*
 * Shows the spending of one chosen tariff as labels, bars and two charts. SetViews stores the
 * views and refills the tariff box, and ShowView, called from there or by a new choice in the box,
 * writes one view to the labels and hands it to both table models. Mappers carry the models'
 * columns into the chart series, while axis categories, scales and bar names are set by hand after
 * each model update. ApplyPalette colours both charts at the start and again when the palette
 * changes.
 */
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
struct TChartLine {
    int column;
    QString name;
};

// A chart of one column's bars and other columns' lines over the rows' places, shown in host:
// both charts of the window are read from their models so.
QChartView *AddChart(QAbstractItemModel *model, int placeColumn, int barColumn,
                     std::initializer_list<TChartLine> lines, QWidget *host, QObject *owner,
                     int labelsAngle = 0) {
    // The series and axes belong to the chart, the chart to its view and the view to host. The
    // mappers belong to owner, so they live on after this function and keep following the model.
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *bars = new QBarSeries(chart);
    auto *barMapper = new QVBarModelMapper(owner);
    // The same column as first and last yields a single bar set.
    barMapper->setFirstBarSetColumn(barColumn);
    barMapper->setLastBarSetColumn(barColumn);
    barMapper->setSeries(bars);
    barMapper->setModel(model);
    chart->addSeries(bars);
    for (const TChartLine &line : lines) {
        auto *series = new QLineSeries(chart);
        series->setName(line.name);
        auto *mapper = new QVXYModelMapper(owner);
        mapper->setXColumn(placeColumn);
        mapper->setYColumn(line.column);
        mapper->setSeries(series);
        mapper->setModel(model);
        chart->addSeries(series);
    }
    auto *axisX = new QBarCategoryAxis(chart);
    if (labelsAngle != 0) axisX->setLabelsAngle(labelsAngle);
    auto *axisY = new QValueAxis(chart);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // Runs once the series and both axes are in the chart, since a series can be attached only to
    // an axis of its own chart.
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    auto *view = new QChartView(chart, host);
    view->setRenderHint(QPainter::Antialiasing);
    // The host needs its layout by now, so the form must be set up before this is called.
    host->layout()->addWidget(view);
    return view;
}
} // namespace

TFrmSpending::TFrmSpending(QList<TSpendingView> views, QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmSpending>()), views_(std::move(views)),
      model_(this) {
    ui_->setupUi(this);
    connect(ui_->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    chartView_ = AddChart(&model_, TSpendingChartModel::Day, TSpendingChartModel::Spent,
                          {{TSpendingChartModel::Cap, tr("Cap")},
                           {TSpendingChartModel::Projection, tr("Projection")}},
                          ui_->ChartHost, this);
    chartView_->setObjectName(QStringLiteral("ChartView"));
    chartView_->setAccessibleName(tr("Spending in the cycle by day"));
    chart_ = chartView_->chart();
    cyclesView_ = AddChart(&cyclesModel_, TCycleChartModel::Place, TCycleChartModel::Spent,
                           {{TCycleChartModel::Cap, tr("Cap")}}, ui_->CyclesHost, this, -45);
    cyclesView_->setObjectName(QStringLiteral("CyclesView"));
    cyclesView_->setAccessibleName(Shown(kCyclesChartName));
    cyclesChart_ = cyclesView_->chart();

    // Connected after both charts are made, because ShowView uses them.
    connect(ui_->CbxTariff, &QComboBox::currentIndexChanged, this, &TFrmSpending::ShowView);
    ApplyPalette();
    // Passes the stored views through SetViews, which puts them back, fills the box and draws the
    // first one.
    SetViews(std::move(views_));
}

TFrmSpending::~TFrmSpending() = default;

// Changes the text alone; the label is visible while there are no views, and SetViews later
// replaces the text with the one about missing budgets.
void TFrmSpending::ShowReading() {
    ui_->LblNone->setText(Shown(kReadingLogs));
    ui_->LblNone->setAccessibleName(ui_->LblNone->text());
}

void TFrmSpending::SetViews(QList<TSpendingView> views) {
    views_ = std::move(views);
    // Read before the box is cleared, as clearing loses the current text.
    const QString shown = ui_->CbxTariff->currentText();
    {
        // Keeps clearing and refilling from calling ShowView for each passing index; the one call
        // at the end of this method does the drawing.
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

// Also called with -1 when there are no views. An index outside the list shows an empty view, so
// no figures of an earlier tariff stay behind.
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
    // Runs after the texts are set, since each name is built from the label's new text.
    for (const auto &f : figures)
        f.label->setAccessibleName(f.caption->text() + QStringLiteral(": ") + f.label->text());
    model_.SetView(v);
    // The mapper makes the bar set from the model, so the name is given after SetView and only if
    // a set exists.
    if (auto *bars = qobject_cast<QBarSeries *>(chart_->series().value(0))) {
        if (!bars->barSets().isEmpty()) bars->barSets().first()->setLabel(tr("Spent"));
    }
    QStringList days;
    // One category per model row, named by the day of the month: a cycle from 12/15 up to 1/15
    // gives 15 to 31, then 1 to 14. Invalid dates give none.
    for (QDate d = v.figures.cycle.first; d.isValid() && d < v.figures.cycle.next; d = d.addDays(1))
        days << QString::number(d.day());
    const auto axes = chart_->axes();
    for (QAbstractAxis *axis : axes) {
        if (auto *x = qobject_cast<QBarCategoryAxis *>(axis)) {
            x->clear();
            x->append(days);
        } else if (auto *y = qobject_cast<QValueAxis *>(axis)) {
            // Leaves a tenth of headroom: a maximum of 30 gives a scale up to 33. The floor of 1
            // keeps the range from collapsing when nothing was spent and there is no cap.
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
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
    const bool dark = p.color(QPalette::Window).lightness() < 128;
    for (QChart *chart : {chart_, cyclesChart_}) {
        // The theme comes first, because setting it overwrites the brushes and label colours that
        // follow.
        chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
        chart->setBackgroundBrush(p.brush(QPalette::Window));
        chart->legend()->setLabelColor(p.color(QPalette::WindowText));
        for (QAbstractAxis *axis : chart->axes())
            axis->setLabelsColor(p.color(QPalette::WindowText));
    }
}

void TFrmSpending::changeEvent(QEvent *event) {
    // A palette change may arrive before both charts exist, hence the pointer checks.
    if (event->type() == QEvent::PaletteChange && chart_ && cyclesChart_) ApplyPalette();
    QDialog::changeEvent(event);
}

} // namespace morvane
