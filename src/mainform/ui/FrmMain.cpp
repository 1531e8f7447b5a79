#include "mainform/ui/FrmMain.h"

#include "session/SessionMonitor.h"

#include "base/Shown.h"
#include "base/ui/Contrast.h"
#include "base/ui/Controls.h"
#include "base/ui/Pictures.h"
#include "mainform/MainForm.h"
#include "mainform/WindowGeometry.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <QtMath>

namespace morvane {

class TFrmMain::MenuAdapter : public IPopupMenu {
public:
    explicit MenuAdapter(QMenu *menu) : menu_(menu) {}
    void PopupAt(QPoint screenPos) override { menu_->popup(screenPos); }

private:
    QMenu *menu_;
};

namespace {

QFont ArialPx(int px, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QLabel *MakeLabel(QWidget *parent, const QString &caption, const QFont &font,
                  const QString &hint = QString()) {
    auto *l = new QLabel(caption, parent);
    l->setFont(font);
    l->setToolTip(hint);
    l->setMargin(0);
    // Labels are opaque, as they always were: a heading interrupts the frame line behind it.
    l->setAutoFillBackground(true);
    l->setMouseTracking(true);
    return l;
}

// Red on the window's colour as the theme has it, readable on a dark theme too; otherwise the
// label keeps no colour of its own and follows the theme.
void SetAlertColor(QLabel *label, bool red) {
    if (!red) {
        if (label->testAttribute(Qt::WA_SetPalette)) label->setPalette(QPalette());
        return;
    }
    // The window's palette: on a theme change it is new before the labels' are.
    const QColor color = AlertRed(label->window()->palette().color(QPalette::Window));
    if (label->testAttribute(Qt::WA_SetPalette) &&
        label->palette().color(QPalette::WindowText) == color)
        return;
    QPalette p;
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// A figure is read by a screen reader as its hint and what it shows, set only when it changes.
void NameFigure(QLabel *label, const QString &name) {
    const QString text = name + QStringLiteral(": ") + label->text();
    if (label->accessibleName() != text) label->setAccessibleName(text);
}

// A widget's tooltip is set anew on every call (an event each time): only when it changes.
void SetHint(QWidget *widget, const QString &hint) {
    if (widget->toolTip() != hint) widget->setToolTip(hint);
}

// The whole pixels a text covers: its advance and height are fractional, the more so at 150 %
// scaling, and a label cut to the rounded-down size loses a sliver of it.
int TextWidth(const QFont &font, const QString &text) {
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}
int TextHeight(const QFont &font) { return qCeil(QFontMetricsF(font).height()); }

// Labels are placed by hand. Their size is fixed as well, so a new text does not post a layout
// request to the panel every tick.
void Place(QLabel *label, int left, int top, int width, int height) {
    label->setFixedSize(width, height);
    label->move(left, top);
}

// Self-sizing label: as large as its text, left edge fixed.
void FitLeft(QLabel *label, int left, int top) {
    Place(label, left, top, TextWidth(label->font(), label->text()), TextHeight(label->font()));
}

} // namespace

TFrmMain::TFrmMain(TMainForm &form, WindowHint keepOffTaskbar, AboveHint keepAbove, QWidget *parent)
    // On top through keepAbove, not Qt's flag: see ApplyStayOnTop.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      keepOffTaskbar_(std::move(keepOffTaskbar)), keepAbove_(std::move(keepAbove)), form_(form) {
    setWindowTitle(QStringLiteral("Morvane Pro"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    BuildControls();
    BuildMenu();
    menuAdapter_ = std::make_unique<MenuAdapter>(MnuPopUp_);
    form_.TiMain.PopupMenu = menuAdapter_.get();
    connect(&form_.model, &TMainWindowModel::Changed, this, &TFrmMain::Render);
    connect(&form_, &TMainForm::CloseRequested, this, &QWidget::close);
    connect(&form_, &TMainForm::ApplicationToFront, this, [this] {
        if (!isVisible()) return;
        raise();
        activateWindow();
    });
    move(form_.model.position);
    TranslateNames();
    Render();
}

void TFrmMain::TranslateNames() {
    names_ = {};
    names_.unitsCaption = tr("Units");
    names_.fees = tr("Fees");
    names_.units = tr("Charged Units");
    names_.time = tr("Time Online");
    names_.countDown = tr("Remaining time for this cycle unit");
    names_.startManually = tr("Start manually");
}

TFrmMain::~TFrmMain() {
    if (form_.TiMain.PopupMenu == menuAdapter_.get()) form_.TiMain.PopupMenu = nullptr;
}

void TFrmMain::BuildControls() {
    PnlMain = new TPanel(this);
    PnlMain->setToolTip(tr("Left click move / right click menu"));
    PnlMain->setAccessibleName(QStringLiteral("Morvane Pro"));
    PnlMain->setMouseTracking(true);
    setMouseTracking(true);

    // Frames first, so the labels lie on top of their lines.
    const auto bevel = [this](const QString &hint) {
        auto *b = new TBevel(PnlMain);
        b->setToolTip(hint);
        b->setMouseTracking(true);
        return b;
    };
    Bevel1 = bevel(tr("Fees"));
    Bevel4 = bevel(tr("Charged Units"));
    Bevel2 = bevel(QString());
    Bevel5 = bevel(QString());
    Bevel3 = bevel(QString());

    BtnStartStop = new QToolButton(PnlMain);
    BtnStartStop->setCheckable(true);
    BtnStartStop->setIcon(StartStopGlyphs());
    BtnStartStop->setIconSize(QSize(16, 16));
    BtnStartStop->setFocusPolicy(Qt::NoFocus);
    // The click has toggled the button already; the handler reads that state.
    connect(BtnStartStop, &QToolButton::clicked, this, [this](bool down) {
        form_.model.BtnStartStopDown = down;
        form_.BtnStartStopClick(TStartStopSender::Button);
        Render();
    });

    Label1 = MakeLabel(PnlMain, tr("Fees"), ArialPx(11));
    LblBetrag = MakeLabel(PnlMain, QStringLiteral("0.00"), ArialPx(20, true), tr("Fees"));
    LblBetrag->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2 = MakeLabel(PnlMain, tr("Units"), ArialPx(11));
    LblEinheiten = MakeLabel(PnlMain, QStringLiteral("0"), ArialPx(20, true), tr("Charged Units"));
    LblEinheiten->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblZeit = MakeLabel(PnlMain, QStringLiteral("00:00:00"), ArialPx(16), tr("Time Online"));
    LblZeit->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblTarif = MakeLabel(PnlMain, tr("Tariff"), ArialPx(11));
    LblCountDown = MakeLabel(PnlMain, QStringLiteral("0:00"), ArialPx(16),
                             tr("Reamining time for this cycle unit"));
    LblCountDown->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblMorvane = MakeLabel(PnlMain, QStringLiteral("Morvane Pro"), ArialPx(11));

    // A right-aligned label that sizes itself keeps its right edge where its design caption
    // ended.
    zeitRight_ = 133 + TextWidth(LblZeit->font(), LblZeit->text());
    countDownRight_ = 164 + TextWidth(LblCountDown->font(), LblCountDown->text());

    for (QWidget *w : PnlMain->findChildren<QWidget *>()) {
        if (w != BtnStartStop) w->installEventFilter(this);
    }
    PnlMain->installEventFilter(this);
}

void TFrmMain::BuildMenu() {
    MnuPopUp_ = new QMenu(this);
    ConnectMenu = new QAction(tr("Connect"), this);
    ConnectMenu->setMenu(new QMenu(this));
    DisconnectMenu = new QAction(tr("Disconnect"), this);
    connect(DisconnectMenu, &QAction::triggered, this, [this] { form_.DisconnectMenuClick(); });

    MnuManuellStarten = MnuPopUp_->addAction(tr("&Start manually"));
    connect(MnuManuellStarten, &QAction::triggered, this, [this] {
        form_.BtnStartStopClick(TStartStopSender::Menu);
        Render();
    });
    MnuAutoHang = MnuPopUp_->addAction(tr("Disconect &Automatically"));
    MnuAutoHang->setCheckable(true);
    connect(MnuAutoHang, &QAction::triggered, this, [this] {
        form_.MnuAutoHangClick();
        Render();
    });
    MnuPopUp_->addSeparator()->setObjectName(QStringLiteral("N3"));
    MnuLogDatei = MnuPopUp_->addAction(tr("&Log file..."));
    MnuKonfigurieren = MnuPopUp_->addAction(tr("S&ettings..."));
    MnuEditor = MnuPopUp_->addAction(tr("Tariff edito&r..."));
    MnuTarifbersicht = MnuPopUp_->addAction(tr("&Tariff overview..."));
    MnuSpending = MnuPopUp_->addAction(tr("S&pending..."));
    MnuPopUp_->addSeparator()->setObjectName(QStringLiteral("N1"));
    QMenu *help = MnuPopUp_->addMenu(tr("&Help"));
    MnuHelp = help->menuAction();
    MnuMorvaneTxt = help->addAction(tr("&How to..."));
    MnuFAQ = help->addAction(tr("&FAQ..."));
    MnuWhatsNew = help->addAction(tr("&What's new..."));
    MnuMinimieren = MnuPopUp_->addAction(tr("Mi&nimize"));
    MnuBeenden = MnuPopUp_->addAction(tr("&Close"));

    const struct {
        QAction *action;
        const char *name;
    } names[] = {{ConnectMenu, "ConnectMenu"},
                 {DisconnectMenu, "DisconnectMenu"},
                 {MnuManuellStarten, "MnuManuellStarten"},
                 {MnuAutoHang, "MnuAutoHang"},
                 {MnuLogDatei, "MnuLogDatei"},
                 {MnuKonfigurieren, "MnuKonfigurieren"},
                 {MnuEditor, "MnuEditor"},
                 {MnuTarifbersicht, "MnuTarifbersicht"},
                 {MnuSpending, "MnuSpending"},
                 {MnuHelp, "MnuHelp"},
                 {MnuMorvaneTxt, "MnuMorvaneTxt"},
                 {MnuFAQ, "MnuFAQ"},
                 {MnuWhatsNew, "MnuWhatsNew"},
                 {MnuMinimieren, "MnuMinimieren"},
                 {MnuBeenden, "MnuBeenden"}};
    for (const auto &n : names) n.action->setObjectName(QString::fromLatin1(n.name));

    TMainForm *f = &form_;
    connect(MnuLogDatei, &QAction::triggered, f, &TMainForm::MnuLogDateiClick);
    connect(MnuKonfigurieren, &QAction::triggered, f, &TMainForm::MnuKonfigurierenClick);
    connect(MnuEditor, &QAction::triggered, f, &TMainForm::MnuEditorClick);
    connect(MnuTarifbersicht, &QAction::triggered, f, &TMainForm::MnuTarifbersichtClick);
    connect(MnuSpending, &QAction::triggered, f, &TMainForm::MnuSpendingClick);
    connect(MnuMorvaneTxt, &QAction::triggered, f, &TMainForm::MnuMorvaneTxtClick);
    connect(MnuFAQ, &QAction::triggered, f, &TMainForm::MnuFAQClick);
    connect(MnuWhatsNew, &QAction::triggered, f, &TMainForm::MnuWhatsNewClick);
    connect(MnuMinimieren, &QAction::triggered, f, &TMainForm::MnuMinimierenClick);
    connect(MnuBeenden, &QAction::triggered, f, &TMainForm::MnuBeendenClick);
}

void TFrmMain::Start() {
    started_ = true;
    Render();
}

void TFrmMain::SetRightAlignedText(QLabel *label, int rightEdge, const QString &text) {
    label->setText(text);
    const int w = figureWidths_.Width(label->font(), text);
    Place(label, rightEdge - w, label->y(), w, TextHeight(label->font()));
}

void TFrmMain::PlaceControls() {
    const int s = layoutNarrow_ ? kNarrowShift : 0;
    const int width = layoutNarrow_ ? kNarrowWindowWidth : kMainWindowWidth;
    setFixedSize(width, kMainWindowHeight);
    PnlMain->setGeometry(0, 0, width, kMainWindowHeight);
    BtnStartStop->setGeometry(4, 4, 25, 25);
    BtnStartStop->setVisible(!layoutNarrow_);
    Bevel1->setGeometry(33 - s, 4, 56, 30);
    Bevel4->setGeometry(91 - s, 4, 38, 30);
    Bevel2->setGeometry(131 - s, 4, 66, 20);
    Bevel5->setGeometry(131 - s, 26, 29, 20);
    Bevel3->setGeometry(162 - s, 26, 35, 20);
    FitLeft(Label1, 35 - s, 1);
    Place(LblBetrag, 35 - s, 11, 51, 21);
    FitLeft(Label2, 93 - s, 1);
    Place(LblEinheiten, 94 - s, 11, 33, 21);
    LblZeit->move(LblZeit->x(), 5);
    SetRightAlignedText(LblZeit, zeitRight_ - s, LblZeit->text());
    FitLeft(LblTarif, 133 - s, 29);
    LblCountDown->move(LblCountDown->x(), 27);
    SetRightAlignedText(LblCountDown, countDownRight_ - s, LblCountDown->text());
    FitLeft(LblMorvane, 4, 34);
}

void TFrmMain::Render() {
    // Runs after every change of the model, several times a tick: only what changed is set, and
    // only a label whose text changed is measured and placed again.
    const TMainWindowModel &m = form_.model;
    const bool relayout = !placed_ || layoutNarrow_ != m.narrowLayout;
    layoutNarrow_ = m.narrowLayout;
    const bool zeitChanged = LblZeit->text() != m.LblZeit;
    const bool countDownChanged = LblCountDown->text() != m.LblCountDown;
    // "Connecting..." and the product name are the core's texts; a connection's name is no source
    // text.
    const QString &morvane = shownMorvane_(m.LblMorvane);
    const bool morvaneChanged = LblMorvane->text() != morvane;

    LblBetrag->setText(m.LblBetrag);
    RenderUnitsOrVolume();
    LblCountDown->setVisible(m.LblCountDownVisible);
    LblMorvane->setText(morvane);
    SetHint(LblTarif, m.LblTarifHint);
    const int s = layoutNarrow_ ? kNarrowShift : 0;
    if (relayout) {
        LblZeit->setText(m.LblZeit);
        LblCountDown->setText(m.LblCountDown);
        PlaceControls();
        placed_ = true;
    } else {
        if (zeitChanged) SetRightAlignedText(LblZeit, zeitRight_ - s, m.LblZeit);
        if (countDownChanged) SetRightAlignedText(LblCountDown, countDownRight_ - s, m.LblCountDown);
        if (morvaneChanged) FitLeft(LblMorvane, 4, 34);
    }
    ShowColorsAndNames();

    BtnStartStop->setChecked(m.BtnStartStopDown);
    BtnStartStop->setEnabled(m.BtnStartStopEnabled);
    SetHint(BtnStartStop, shownStartStopHint_(m.BtnStartStopHint));
    RenderMenu();

    if (pos() != m.position) move(m.position);
    SetStayOnTop(m.stayOnTop);

    if (!started_) return;
    if (m.hiddenToTray) {
        if (isVisible()) hide();
    } else {
        if (!m.minimized && (windowState() & Qt::WindowMinimized))
            setWindowState(windowState() & ~Qt::WindowMinimized);
        if (!isVisible()) show();
    }
}

void TFrmMain::RenderUnitsOrVolume() {
    const TMainWindowModel &m = form_.model;
    const bool volume = m.volumeInPlaceOfUnits && !m.LblVolume.isEmpty();
    const QString &caption = volume ? shownVolumeUnit_(m.LblVolumeUnit) : names_.unitsCaption;
    if (volume != volumeShown_) {
        volumeShown_ = volume;
        // "12.4" needs a smaller type than the units in the units' frame.
        LblEinheiten->setFont(ArialPx(volume ? 14 : 20, true));
    }
    if (Label2->text() != caption) {
        Label2->setText(caption);
        FitLeft(Label2, 93 - (layoutNarrow_ ? kNarrowShift : 0), 1);
    }
    LblEinheiten->setText(volume ? m.LblVolume : m.LblEinheiten);
    LblEinheiten->setVisible(volume || m.LblEinheitenVisible);
}

void TFrmMain::ShowColorsAndNames(bool themeChanged) {
    const TMainWindowModel &m = form_.model;
    // Runs several times a tick while LblMorvane is red: the red is not worked out anew each time.
    if (themeChanged || morvaneRedShown_ != m.LblMorvaneRed) {
        SetAlertColor(LblMorvane, m.LblMorvaneRed);
        morvaneRedShown_ = m.LblMorvaneRed;
    }
    if (themeChanged || countDownRedShown_ != m.LblCountDownRed) {
        SetAlertColor(LblCountDown, m.LblCountDownRed);
        countDownRedShown_ = m.LblCountDownRed;
    }
    NameFigure(LblBetrag, names_.fees);
    if (volumeShown_ && names_.volumeUnit != Label2->text()) {
        names_.volumeUnit = Label2->text();
        names_.volumeIn = tr("Data Volume in %1").arg(names_.volumeUnit);
    }
    NameFigure(LblEinheiten, volumeShown_ ? names_.volumeIn : names_.units);
    NameFigure(LblZeit, names_.time);
    NameFigure(LblCountDown, names_.countDown);
    // Without a hint (disabled while a detected session runs) it keeps the name of what it does.
    const QString &button = m.BtnStartStopHint.isEmpty() ? names_.startManually
                                                         : shownStartStopHint_(m.BtnStartStopHint);
    if (BtnStartStop->accessibleName() != button) BtnStartStop->setAccessibleName(button);
}

void TFrmMain::RenderMenu() {
    const TMainWindowModel &m = form_.model;
    QAction *wanted = m.dialMenu == DialMenu::Connect      ? ConnectMenu
                      : m.dialMenu == DialMenu::Disconnect ? DisconnectMenu
                                                           : nullptr;
    const QList<QAction *> actions = MnuPopUp_->actions();
    QAction *first = actions.isEmpty() ? nullptr : actions.first();
    if (first != wanted) {
        if (first == ConnectMenu || first == DisconnectMenu) MnuPopUp_->removeAction(first);
        if (wanted) MnuPopUp_->insertAction(MnuManuellStarten, wanted);
    }
    MnuManuellStarten->setText(shownStartCaption_(m.MnuManuellStartenCaption));
    MnuManuellStarten->setEnabled(m.MnuManuellStartenEnabled);
    MnuManuellStarten->setCheckable(m.MnuManuellStartenChecked);
    MnuManuellStarten->setChecked(m.MnuManuellStartenChecked);
    MnuAutoHang->setVisible(m.MnuAutoHangVisible);
    MnuAutoHang->setChecked(m.MnuAutoHangChecked);
    MnuAutoHang->setText(shownAutoHangCaption_(m.MnuAutoHangCaption));
    ConnectMenu->setEnabled(m.ConnectMenuEnabled);
    if (connectEntries_ != m.ConnectMenuEntries) {
        connectEntries_ = m.ConnectMenuEntries;
        QMenu *sub = ConnectMenu->menu();
        sub->clear();
        for (const QString &name : connectEntries_) {
            // Captions as they are: an ampersand in an entry's name is no accelerator.
            QString caption = name;
            caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
            connect(sub->addAction(caption), &QAction::triggered, this, [this, name] {
                form_.ConnectMenuClick(name);
                Render();
            });
        }
    }
    MnuLogDatei->setEnabled(bool(form_.ShowLogViewer) || !form_.LogAvailable());
    MnuKonfigurieren->setEnabled(bool(form_.ShowSettings));
    MnuEditor->setEnabled(bool(form_.ShowTariffEditor));
    MnuTarifbersicht->setEnabled(bool(form_.ShowTariffOverview));
    MnuSpending->setEnabled(bool(form_.ShowSpending));
    MnuMinimieren->setText(shownMinimizeCaption_(m.MnuMinimierenCaption));
    QAction *defaultItem = m.hiddenToTray ? MnuMinimieren : nullptr;
    if (MnuPopUp_->defaultAction() != defaultItem) MnuPopUp_->setDefaultAction(defaultItem);
}

void TFrmMain::SetStayOnTop(bool on) {
    if (stayOnTop_ == on) return;
    stayOnTop_ = on;
    // A window not shown yet, or hidden in the tray, is told when it shows.
    if (isVisible()) ApplyStayOnTop();
}

void TFrmMain::ApplyStayOnTop() {
    QWindow *native = windowHandle();
    if (!native) return;
    // On the native window as it stands: a widget's flag change makes a new one, which loses the
    // no-taskbar hints and the id that taskbars, window rules and the caption shell know.
    if (keepAbove_)
        keepAbove_(native, stayOnTop_);
    else
        native->setFlag(Qt::WindowStaysOnTopHint, stayOnTop_);
}

bool TFrmMain::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // Positions relative to where the window is meant to be, so a move still on its way to
        // the window system does not disturb the drag.
        form_.PnlMainMouseDown(e->button(), e->globalPosition().toPoint() - form_.model.position);
        return e->button() == Qt::LeftButton;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QScreen *sc = screen() ? screen() : QGuiApplication::primaryScreen();
        form_.PnlMainMouseMove(e->globalPosition().toPoint() - form_.model.position, e->buttons(),
                               e->modifiers(), sc ? sc->geometry().width() : 0);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            form_.PnlMainMouseUp();
            return true;
        }
        return false;
    case QEvent::MouseButtonDblClick:
        // Every display but the tariff label switches the layout.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && watched != LblTarif)
            form_.PnlMainDblClick();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TFrmMain::keyPressEvent(QKeyEvent *event) {
    if (const auto at = form_.FormKeyDown(event->key(), event->modifiers())) {
        MnuPopUp_->popup(*at);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmMain::contextMenuEvent(QContextMenuEvent *event) { MnuPopUp_->popup(event->globalPos()); }

void TFrmMain::closeEvent(QCloseEvent *event) {
    if (!form_.FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT Closed();
}

void TFrmMain::showEvent(QShowEvent *event) {
    // No taskbar button: the program lives in this window and in the tray.
    if (keepOffTaskbar_) keepOffTaskbar_(windowHandle());
    ApplyStayOnTop();
    QWidget::showEvent(event);
}

void TFrmMain::moveEvent(QMoveEvent *event) {
    // Moved by the window manager (Alt+drag, a keyboard move): that is where the window is now.
    // During our own drag the system reports positions that the drag has already passed.
    if (event->spontaneous() && started_ && !form_.dragging && isVisible())
        form_.model.position = pos();
    QWidget::moveEvent(event);
}

void TFrmMain::changeEvent(QEvent *event) {
    // A theme changed while running: the red is made anew for the new window colour.
    if (event->type() == QEvent::PaletteChange) ShowColorsAndNames(true);
    // Another language: the kept lookups are made again, in it.
    if (event->type() == QEvent::LanguageChange) {
        TranslateNames();
        for (TShownText *t : {&shownMorvane_, &shownStartStopHint_, &shownVolumeUnit_,
                              &shownStartCaption_, &shownAutoHangCaption_, &shownMinimizeCaption_})
            t->Forget();
        Label2->clear(); // the caption is set anew, and placed for its new width
        Render();
    }
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        form_.WindowMinimized();
    QWidget::changeEvent(event);
}

} // namespace morvane
