/*
 * Shows the log viewer's window and passes what the user does in it to TLogViewer, which holds the
 * state. A widget signal calls a viewer method, and the viewer answers through its hooks, which
 * lead to Render, ApplyMarks or a model reset. The list's selection and the viewer's marked rows
 * are kept apart: clicks and keys carry the selection over with a delay, so delete, print, copy
 * and export call TakeSelection first. Loading, reloading and closing on the viewer's request are
 * queued, so that they run after the current event.
 */
#include "log/ui/FrmLog.h"

#include "base/Dialogs.h"
#include "base/FreedMemory.h"
#include "base/Shown.h"
#include "log/DurableFile.h"
#include "log/LogExport.h"
#include "log/LogTableModel.h"
#include "log/TypicalRow.h"
#include "log/ui/ColumnFit.h"
#include "log/ui/FrmNewFile.h"
#include "log/ui/LogHeaderView.h"
#include "log/ui/LogPictures.h"
#include "log/ui/LogPrinter.h"
#include "ui_FrmLog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>

namespace morvane {

namespace {
// The constants hold the source text: QT_TRANSLATE_NOOP marks a literal for the translation tools
// without translating it. kPrintFailed keeps its %1 until the text of the failure is known.
const QString kNoPrinter = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "No printer is installed. The marked rows can be printed to a PDF file."));
const QString kExportError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Marked rows could not be exported!"));
const QString kPrintFailed = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Printing failed: %1"));
} // namespace

// Members are initialized in the order the class declares them, not in the order written here. The
// viewer is given *prompt_, so prompt_ must stay declared before viewer_; that also makes it
// outlive the viewer on destruction.
TFrmLog::TFrmLog(ILogViewerHost &host, const TProgramFolder &folder, const TFormatSettings &formats,
                 const IClock &clock, IDialogs &dialogs, IProcessLauncher &launcher, QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmLog>()),
      prompt_(std::make_unique<TQtNewLogPrompt>(this)), dialogs_(dialogs),
      viewer_(
          std::make_unique<TLogViewer>(host, folder, formats, clock, dialogs, *prompt_, launcher)) {
    ui_->setupUi(this);
    // Resizable, with the close button alone in its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The public pointers are other names for the widgets that setupUi has just made, and are null
    // before it. The window owns the widgets, so none of the pointers is deleted here.
    TbMain = ui_->TbMain;
    BtnClose = ui_->BtnClose;
    BtnChangeLog = ui_->BtnChangeLog;
    BtnNewLogfile = ui_->BtnNewLogfile;
    BtnMark = ui_->BtnMark;
    BtnLoesch = ui_->BtnLoesch;
    BtnDrucken = ui_->BtnDrucken;
    BtnClipBrd = ui_->BtnClipBrd;
    BtnExport = ui_->BtnExport;
    BtnStartOA = ui_->BtnStartOA;
    Lv = ui_->Lv;
    GrpBox = ui_->GrpBox;
    EdtDatumVon = ui_->EdtDatumVon;
    EdtDatumBis = ui_->EdtDatumBis;
    EdtDauer = ui_->EdtDauer;
    EdtEinheiten = ui_->EdtEinheiten;
    EdtDM = ui_->EdtDM;
    EdtEintraege = ui_->EdtEintraege;
    EdtDDauer = ui_->EdtDDauer;
    EdtDEinheiten = ui_->EdtDEinheiten;
    EdtDDM = ui_->EdtDDM;
    EdtTOnlineVerbr = ui_->EdtTOnlineVerbr;

    const struct {
        QToolButton *button;
        LogPicture picture;
    } pictures[] = {{BtnClose, LogPicture::Close},       {BtnChangeLog, LogPicture::SelectLog},
                    {BtnNewLogfile, LogPicture::NewLog}, {BtnMark, LogPicture::Mark},
                    {BtnLoesch, LogPicture::Delete},     {BtnDrucken, LogPicture::Print},
                    {BtnClipBrd, LogPicture::Clipboard}, {BtnExport, LogPicture::Export},
                    {BtnStartOA, LogPicture::Analyzer}};
    for (const auto &p : pictures)
        p.button->setIcon(LogIcon(p.picture));

    // The read-only fields have the button face and are skipped by Tab.
    QPalette face = palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    for (QLineEdit *e :
         {EdtDauer, EdtEinheiten, EdtDM, EdtEintraege, EdtDDauer, EdtDEinheiten, EdtDDM,
          EdtTOnlineVerbr, ui_->EdtReceived, ui_->EdtSent, ui_->EdtDReceived, ui_->EdtDSent})
        e->setPalette(face);
    for (QDateEdit *d : {EdtDatumVon, EdtDatumBis})
        d->setDisplayFormat(formats.shortDateFormat);

    MnuMark = new QMenu(this);
    MnuAll = MnuMark->addAction(tr("&All"));
    MnuMonth = MnuMark->addAction(tr("&Month"));
    MnuPeriod = MnuMark->addAction(tr("&Period"));
    MnuPeriod->setVisible(false);
    MnuWeek = MnuMark->addAction(tr("&Current week"));
    MnuToday = MnuMark->addAction(tr("&Today"));
    MnuOthers = MnuMark->addAction(tr("&Others"));
    BtnMark->setMenu(MnuMark);
    BtnMark->setPopupMode(QToolButton::InstantPopup);
    LogFilesMenu = new QMenu(this);
    BtnChangeLog->setMenu(LogFilesMenu);
    BtnChangeLog->setPopupMode(QToolButton::InstantPopup);

    TLogViewer &v = *viewer_;
    // The lambdas refer to the viewer object itself, not to the local name v, so they stay valid
    // after the constructor for as long as viewer_ holds that object.
    connect(MnuAll, &QAction::triggered, this, [&v] { v.BtnAllesMarkClick(); });
    connect(MnuMonth, &QAction::triggered, this, [&v] { v.BtnAktMonatClick(); });
    connect(MnuPeriod, &QAction::triggered, this, [&v] { v.BtnAbrZeitrClick(); });
    connect(MnuWeek, &QAction::triggered, this, [&v] { v.BtnMarkWeekClick(); });
    connect(MnuToday, &QAction::triggered, this, [&v] { v.BtnMarkDayClick(); });
    connect(MnuOthers, &QAction::triggered, this, [&v] { v.BtnAnalyzerClick(); });
    connect(BtnClose, &QToolButton::clicked, this, &QDialog::close);
    connect(BtnNewLogfile, &QToolButton::clicked, this, [&v] { v.BtnNewLogfileClick(); });
    // Deleting works on the viewer's marks, so the list's present selection is handed over first.
    // Otherwise a row just reached by key could be left out and the one marked before it deleted.
    connect(BtnLoesch, &QToolButton::clicked, this, [this, &v] {
        TakeSelection();
        v.BtnLoeschClick();
    });
    connect(BtnStartOA, &QToolButton::clicked, this, [&v] { v.BtnStartOAClick(); });
    connect(BtnDrucken, &QToolButton::clicked, this, &TFrmLog::BtnDruckenClick);
    connect(BtnClipBrd, &QToolButton::clicked, this, &TFrmLog::BtnClipBrdClick);
    connect(BtnExport, &QToolButton::clicked, this, &TFrmLog::BtnExportClick);
    connect(EdtDatumVon, &QDateEdit::dateChanged, this, &TFrmLog::PickersChanged);
    connect(EdtDatumBis, &QDateEdit::dateChanged, this, &TFrmLog::PickersChanged);
    // dateChanged reports a new date, while editingFinished also comes on Enter or loss of focus
    // without any change. The viewer can therefore get the same pair of dates more than once.
    connect(EdtDatumVon, &QDateEdit::editingFinished, this, &TFrmLog::PickersChanged);
    connect(EdtDatumBis, &QDateEdit::editingFinished, this, &TFrmLog::PickersChanged);

    // Replaced before anything is set on the header: the settings below and the column widths
    // belong to the header object and would be lost with the old one.
    Lv->setHorizontalHeader(new TLogHeaderView(Qt::Horizontal, Lv));
    model_ = new TLogTableModel(v, this);
    // Read again once the paint that met the cut is over.
    model_->logCutShort = [this] {
        QMetaObject::invokeMethod(
            this, [this] { viewer_->LoadList(); }, Qt::QueuedConnection);
    };
    Lv->setModel(model_);
    Lv->verticalHeader()->hide();
    // Every row has the same height: the view never measures a million of them.
    Lv->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Lv->verticalHeader()->setDefaultSectionSize(Lv->fontMetrics().height() + 4);
    Lv->horizontalHeader()->setSectionsClickable(false);
    Lv->horizontalHeader()->setHighlightSections(false);
    Lv->horizontalHeader()->setStretchLastSection(false);
    Lv->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The marks stay visible when the list loses the focus.
    QPalette list = Lv->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        list.setColor(QPalette::Inactive, role, list.color(QPalette::Active, role));
    Lv->setPalette(list);
    // Two filters are needed because a scroll area gets its mouse events on the viewport but its
    // key events on the view itself.
    Lv->viewport()->installEventFilter(this);
    Lv->installEventFilter(this);

    // Keyboard access: copy and print the marked rows from the list.
    auto *copy = new QShortcut(QKeySequence::Copy, Lv, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut works only while the list has the focus, so the copy key in an edit field still
    // copies that field's text. It does not go through the button, hence the test that the button
    // is enabled.
    connect(copy, &QShortcut::activated, this, [this] {
        if (BtnClipBrd->isEnabled()) BtnClipBrdClick();
    });
    auto *print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, [this] {
        if (BtnDrucken->isEnabled()) BtnDruckenClick();
    });

    // Each key release starts the 300 ms again. Releases at 0, 200 and 400 ms lead to one update
    // at 700 ms, so running through the list with the arrow keys does not work out the summary for
    // each row.
    Tmr.setSingleShot(true);
    Tmr.setInterval(300);
    connect(&Tmr, &QTimer::timeout, this, [this] {
        viewer_->SetSelection(Selection());
        viewer_->TmrTimer();
    });

    v.changed = [this] { Render(); };
    v.rowsAboutToChange = [this] { model_->BeginReset(); };
    v.rowsChanged = [this] { model_->EndReset(); };
    v.marksChanged = [this] { ApplyMarks(); };
    // At once: the view lays the new rows out for it, so the first paint shows the last row.
    v.scrollToEnd = [this] { Lv->scrollToBottom(); };
    // Override cursors form a stack, so each call with true needs one with false, or the wait
    // cursor stays.
    v.busy = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // Queued so that the viewer's method that asks for the close has returned before the window
    // starts to close.
    v.closeRequested = [this] {
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    };

    // Called after the hooks are set, so whatever it reports already reaches the window, and
    // before the window size and column widths are read from the viewer.
    v.FormCreate();
    resize(v.windowSize.expandedTo(minimumSize()));
    // Stored widths win; the others fit the heading and a typical row in this font.
    const std::array<QStringList, TLogViewer::kColumns> typical = TypicalRowTexts(formats);
    for (int c = 0; c < TLogViewer::kColumns; ++c) {
        const auto i = static_cast<size_t>(c);
        // For a column without a stored width, columnWidths is the lower limit. With a limit of
        // 60, a heading of 75 and a typical cell of 92 plus 1 for the grid line, the column gets
        // 93. The heading is measured by the header, so the model must be set by now.
        Lv->setColumnWidth(c, v.columnWidthStored[i]
                                  ? v.columnWidths[i]
                                  : FittedColumnWidth(*Lv, c, typical[i], v.columnWidths[i]));
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The widths are read first, since the header has no columns left once the model is taken away.
// The child widgets are destroyed by the base class, after viewer_, so the list would otherwise
// still hold a model that reads from a deleted viewer. The last call is queued on the application
// because events queued for this window would be dropped with it.
TFrmLog::~TFrmLog() {
    std::array<int, TLogViewer::kColumns> widths{};
    for (int c = 0; c < TLogViewer::kColumns; ++c)
        widths[static_cast<size_t>(c)] = Lv->columnWidth(c);
    viewer_->SaveLayout(size(), widths);
    // The view must not ask the model anything once the viewer is gone.
    Lv->setModel(nullptr);
    // Once the window and its widgets are gone, what they and the list's rows left free in the
    // heap goes back, so the meter is as small after the viewer as before it.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &GiveBackFreedMemory, Qt::QueuedConnection);
}

void TFrmLog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A show event comes again when the window is hidden and shown once more; the log is loaded by
    // the first one only.
    if (shown_) return;
    shown_ = true;
    viewer_->FormShow();
    // Loaded once the window is on the screen, then the list takes the focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            viewer_->LoadList();
            Lv->setFocus();
        },
        Qt::QueuedConnection);
}

void TFrmLog::Render() {
    // Setting a date below emits dateChanged at once. The flag makes PickersChanged ignore it, so
    // the viewer does not take its own dates for the user's input.
    rendering_ = true;
    const TLogViewer &v = *viewer_;
    BtnLoesch->setEnabled(v.BtnLoeschEnabled);
    BtnNewLogfile->setEnabled(v.BtnNewLogfileEnabled);
    BtnChangeLog->setEnabled(v.BtnChangeLogEnabled);
    BtnStartOA->setEnabled(v.BtnStartOAEnabled);
    BtnDrucken->setEnabled(v.BtnDruckenEnabled);
    BtnClipBrd->setEnabled(v.BtnClipBrdEnabled);
    BtnExport->setEnabled(v.BtnClipBrdEnabled);
    const struct {
        QLineEdit *edit;
        const QString &text;
    } texts[] = {{EdtDauer, v.EdtDauer},   {EdtEinheiten, v.EdtEinheiten},
                 {EdtDM, v.EdtDM},         {EdtEintraege, v.EdtEintraege},
                 {EdtDDauer, v.EdtDDauer}, {EdtDEinheiten, v.EdtDEinheiten},
                 {EdtDDM, v.EdtDDM},       {EdtTOnlineVerbr, v.EdtTOnlineVerbr}};
    // An unchanged field is left alone, because setText drops the user's text selection and moves
    // the cursor.
    for (const auto &t : texts)
        if (t.edit->text() != t.text) t.edit->setText(t.text);
    // The volume lines of the summary, while the log has a companion file.
    const struct {
        QLineEdit *edit;
        const QString &text;
    } volumes[] = {{ui_->EdtReceived, v.EdtReceived},
                   {ui_->EdtSent, v.EdtSent},
                   {ui_->EdtDReceived, v.EdtDReceived},
                   {ui_->EdtDSent, v.EdtDSent}};
    for (const auto &t : volumes)
        if (t.edit->text() != t.text) t.edit->setText(t.text);
    // isHidden tells the widget's own state, so the comparison also works before the window is
    // shown, when isVisible is false for all of them. Hidden with volumes, or shown without them,
    // is the case that needs a switch.
    for (QWidget *w : std::initializer_list<QWidget *>{ui_->LblReceived, ui_->EdtReceived,
                                                       ui_->LblSent, ui_->EdtSent, ui_->LblDVolume,
                                                       ui_->EdtDReceived, ui_->EdtDSent})
        if (w->isHidden() == v.HasVolumes()) w->setVisible(v.HasVolumes());
    // While the viewer has no valid date the picker keeps the one it shows.
    if (v.EdtDatumVon.isValid() && EdtDatumVon->date() != v.EdtDatumVon)
        EdtDatumVon->setDate(v.EdtDatumVon);
    if (v.EdtDatumBis.isValid() && EdtDatumBis->date() != v.EdtDatumBis)
        EdtDatumBis->setDate(v.EdtDatumBis);
    if (shownLogFiles_ != v.LogFilesMenu) BuildLogFilesMenu();
    rendering_ = false;
}

void TFrmLog::BuildLogFilesMenu() {
    // Kept as a copy for Render to compare with, so the menu is rebuilt only when the names
    // differ.
    shownLogFiles_ = viewer_->LogFilesMenu;
    LogFilesMenu->clear();
    for (const QString &name : shownLogFiles_) {
        // The name as it is: no mnemonic from an ampersand in it.
        QString caption = name;
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *a = LogFilesMenu->addAction(caption);
        // The action captures its own copy of the unescaped name: "R&D.log" has the caption
        // "R&&D.log", but ChangeLogClick gets "R&D.log".
        connect(a, &QAction::triggered, this, [this, name] { viewer_->ChangeLogClick(name); });
    }
}

void TFrmLog::PickersChanged() {
    if (rendering_) return;
    viewer_->EdtDatumChange(EdtDatumVon->date(), EdtDatumBis->date());
}

// Makes the list show the viewer's marks, the opposite direction to TakeSelection. The ranges are
// collected first and applied in one call, so the view changes its selection once; without marks
// the call clears it.
void TFrmLog::ApplyMarks() {
    QItemSelection selection;
    for (const TRowRange &r : viewer_->marked())
        selection.select(model_->index(r.first, 0),
                         model_->index(r.last, TLogViewer::kColumns - 1));
    Lv->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Only the top and bottom row of each range count, not its columns. Qt gives the ranges in no
// fixed order, so they are normalized before TakeSelection compares them with the marks.
TRowRanges TFrmLog::Selection() const {
    TRowRanges ranges;
    const QItemSelection selection = Lv->selectionModel()->selection();
    for (const QItemSelectionRange &r : selection)
        ranges.push_back({r.top(), r.bottom()});
    return Normalized(std::move(ranges));
}

// Example: the user moves from row 3 to row 4 by key and clicks Delete 100 ms later. The viewer
// still has row 3 marked, so the timer is stopped and row 4 handed over with the update the timer
// would have made. With no timer pending and equal ranges there is nothing to do.
void TFrmLog::TakeSelection() {
    const bool pending = Tmr.isActive();
    Tmr.stop();
    TRowRanges now = Selection();
    if (!pending && now == viewer_->marked()) return;
    viewer_->SetSelection(std::move(now));
    viewer_->TmrTimer();
}

// The filter sees an event before its target does, so reading the selection directly here would
// give the state before the click. The event is passed on, not consumed.
bool TFrmLog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Lv->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // After the view has taken the click into its selection.
        QMetaObject::invokeMethod(
            this,
            [this] {
                viewer_->SetSelection(Selection());
                viewer_->LvClick();
            },
            Qt::QueuedConnection);
    } else if (watched == Lv && event->type() == QEvent::KeyRelease) {
        Tmr.start();
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmLog::BtnDruckenClick() {
    if (viewer_->viewedLog().Count() == 0) return;
    // The message does not end the command: the print dialog opens all the same, as it can also
    // print to a file.
    if (QPrinterInfo::availablePrinters().isEmpty()) dialogs_.Information(kNoPrinter);
    QPrinter printer(QPrinter::HighResolution);
    printer.setCollateCopies(true);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(printer, printer.copyCount());
}

// The selection is taken before PrintContent collects the marked rows. The cursor is restored
// before the error message, which would otherwise appear under the wait cursor.
void TFrmLog::PrintTo(QPrinter &printer, int copies) {
    TakeSelection();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status printed = PrintCopies(printer, viewer_->PrintContent(true), copies);
    QApplication::restoreOverrideCursor();
    if (!printed) dialogs_.Error(Shown(kPrintFailed).arg(printed.error()));
}

void TFrmLog::BtnClipBrdClick() {
    TakeSelection();
    QGuiApplication::clipboard()->setText(viewer_->ClipboardText());
}

void TFrmLog::BtnExportClick() {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export marked rows"), QString(),
                                     tr("CSV file (*.csv);;HTML table (*.html *.htm)"));
    // An empty path means that the dialog was cancelled. Nothing has been touched by then, neither
    // the marks nor a file.
    if (path.isEmpty()) return;
    TakeSelection();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The format follows from the chosen path alone; the filter picked in the dialog is not asked
    // for.
    const QByteArray bytes = ExportMarkedRows(*viewer_, ExportFormatFor(path));
    const Status written = durable::Replace(path, bytes);
    QApplication::restoreOverrideCursor();
    if (!written) dialogs_.Error(kExportError);
}

} // namespace morvane
