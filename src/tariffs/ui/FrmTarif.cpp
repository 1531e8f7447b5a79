/*
 * Shows the state of TTariffOverview and passes the user's choices to it. A choice goes through
 * Run, which changes the logic and then renders; the chart widget fetches its contents from the
 * logic through two callbacks. The chosen view is handed to the context once, when the window is
 * finished or destroyed.
 */
#include "tariffs/ui/FrmTarif.h"

#include "ui_FrmTarif.h"

#include <QStyle>

namespace morvane {

// The catalogue, dialogs, clock and formats of the context are dereferenced here and must be set;
// its functions may be left empty.
TFrmTarif::TFrmTarif(const TTariffWindowContext &context, QWidget *parent)
    : QDialog(parent), context_(context), ui_(std::make_unique<Ui::TFrmTarif>()),
      overview_(*context.catalogue, *context.dialogs, *context.clock, *context.formats) {
    ui_->setupUi(this);
    QStyle *s = style();
    ui_->BtnClose->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    ui_->BtnEditor->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    for (QToolButton *b : {ui_->BtnClose, ui_->UdProvUp, ui_->UdProvDown, ui_->BtnEditor})
        b->setAccessibleName(b->toolTip());

    ui_->PBox->SetSources([this](int w, int h) { return overview_.Chart(w, h); },
                          [this](int w) { return overview_.ClockMarker(w); });

    connect(ui_->BtnClose, &QToolButton::clicked, this, &QDialog::close);
    connect(ui_->CbxNames, &QComboBox::activated, this,
            [this](int i) { Run([&] { overview_.CbxNamesChange(i); }); });
    connect(ui_->UdProvUp, &QToolButton::clicked, this,
            [this] { Run([&] { overview_.UdProvClick(true); }); });
    connect(ui_->UdProvDown, &QToolButton::clicked, this,
            [this] { Run([&] { overview_.UdProvClick(false); }); });
    connect(ui_->BtnEditor, &QToolButton::clicked, this,
            [this] { Run([&] { overview_.BtnEditorClick(); }); });
    const std::pair<QRadioButton *, int> days[] = {{ui_->RadTarif0, 0}, {ui_->RadTarif1, 1}};
    for (auto [button, index] : days) {
        // A switch between two buttons emits toggled twice, once for the button going off and once
        // for the one going on. Only the latter runs the step, so a change is handled once. The
        // index is copied into the handler, as the loop variable is gone by the time it runs.
        connect(button, &QRadioButton::toggled, this, [this, index = index](bool on) {
            if (on && !rendering_) Run([&] { overview_.SetRadTarif(index); });
        });
    }
    const std::pair<QRadioButton *, int> views[] = {
        {ui_->RadDarstellung0, 0}, {ui_->RadDarstellung1, 1}, {ui_->RadDarstellung2, 2}};
    for (auto [button, index] : views) {
        connect(button, &QRadioButton::toggled, this, [this, index = index](bool on) {
            if (on && !rendering_) Run([&] { overview_.SetRadDarstellung(index); });
        });
    }

    TTariffOverview::Settings settings;
    // A function that is not set leaves the default of Settings in place.
    if (context_.chartView) settings.view = context_.chartView();
    if (context_.manualTariff) settings.manualTariff = context_.manualTariff();
    if (context_.isdn) settings.isdn = context_.isdn();
    overview_.Create(settings, context_.holidays ? context_.holidays() : QString());
    Render();
}

// Covers a window destroyed without done. The context must still be alive at this point; overview_
// is, since members go after the destructor's body.
TFrmTarif::~TFrmTarif() { StoreView(); }

template <typename Step> void TFrmTarif::Run(Step step) {
    step();
    Render();
}

void TFrmTarif::Render() {
    // Setting a radio button below emits toggled; with the flag set, that does not start another
    // Run.
    rendering_ = true;
    const TTariffOverview &o = overview_;
    ui_->BtnEditor->setEnabled(bool(overview_.showEditor));
    QComboBox *cbx = ui_->CbxNames;
    QStringList shown;
    for (int i = 0; i < cbx->count(); ++i)
        shown << cbx->itemText(i);
    if (shown != o.CbxNames()) {
        cbx->clear();
        cbx->addItems(o.CbxNames());
    }
    if (cbx->currentIndex() != o.CbxNamesIndex()) cbx->setCurrentIndex(o.CbxNamesIndex());
    // Up leads towards index 0. With three names, index 0 leaves only Down enabled and index 2
    // only Up; with no names and index -1 both are disabled.
    ui_->UdProvUp->setEnabled(o.CbxNamesIndex() > 0);
    ui_->UdProvDown->setEnabled(o.CbxNamesIndex() < int(o.CbxNames().size()) - 1);
    QRadioButton *day = o.RadTarif() == 1 ? ui_->RadTarif1 : ui_->RadTarif0;
    if (!day->isChecked()) day->setChecked(true);
    QRadioButton *viewButtons[] = {ui_->RadDarstellung0, ui_->RadDarstellung1,
                                   ui_->RadDarstellung2};
    // RadDarstellung indexes the array directly and so has to be 0, 1 or 2; the same number is
    // cast to ChartView below.
    if (!viewButtons[o.RadDarstellung()]->isChecked())
        viewButtons[o.RadDarstellung()]->setChecked(true);
    if (ui_->LblBemerk->text() != o.LblBemerk()) ui_->LblBemerk->setText(o.LblBemerk());
    ui_->PBox->SetView(static_cast<ChartView>(o.RadDarstellung()));
    // Repainted every time, because another tariff or day changes the chart while the view stays
    // the same.
    ui_->PBox->update();
    rendering_ = false;
}

void TFrmTarif::StoreView() {
    if (viewStored_) return;
    // Set before the callback, so the destructor's call after done stores nothing more.
    viewStored_ = true;
    if (context_.setChartView) context_.setChartView(overview_.RadDarstellung());
}

// accept and reject both end in done, so the view is stored whichever way the dialog finishes.
void TFrmTarif::done(int result) {
    StoreView();
    QDialog::done(result);
}

} // namespace morvane
