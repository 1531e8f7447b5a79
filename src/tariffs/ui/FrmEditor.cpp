/*
 * Connects the editor's widgets to TTariffEditor, which holds the state; the window itself keeps
 * only two flags. Commands go through Run, which performs the step and then renders, while edits
 * in a field are handed over without a render. Render writes the state back into the widgets with
 * rendering_ set, so that the signals this causes are not taken for user input. Every way of
 * closing passes through FormClose, which lets the logic finish first and then stores the layout.
 */
#include "tariffs/ui/FrmEditor.h"

#include "base/Dialogs.h"
#include "tariffs/ui/NameFilter.h"

#include "base/Shown.h"
#include "ui_FrmEditor.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>

namespace morvane {

// The context is kept by reference and must outlive the window; its catalogue and dialogs are
// dereferenced here and must not be null. qtRowDialog_ is declared before editor_ in the class, so
// it already exists when editor_ is given a reference to it.
TFrmEditor::TFrmEditor(const TTariffWindowContext &context, ITariffRowDialog *rowDialog,
                       QWidget *parent)
    : QDialog(parent), context_(context), ui_(std::make_unique<Ui::TFrmEditor>()),
      qtRowDialog_(*context.dialogs, this),
      editor_(*context.catalogue, *context.dialogs, rowDialog ? *rowDialog : qtRowDialog_) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    QStyle *s = style();
    ui_->BtnClose->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    ui_->BtnNew->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    ui_->BtnDel->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
    ui_->BtnTarif->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui_->BtnInsertRow->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui_->BtnDeleteRow->setIcon(s->standardIcon(QStyle::SP_DialogDiscardButton));
    ui_->BtnEditRow->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    // The buttons' tooltips double as their names for screen readers.
    for (QToolButton *b : {ui_->BtnClose, ui_->BtnNew, ui_->BtnDel, ui_->BtnTarif,
                           ui_->BtnInsertRow, ui_->BtnDeleteRow, ui_->BtnEditRow})
        b->setAccessibleName(b->toolTip());
    // Keyboard access to the tool bar; the list's own keys add, edit and remove rows.
    ui_->BtnNew->setShortcut(QKeySequence::New);
    ui_->BtnTarif->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));

    new TCharFilter(&IsTariffNameChar, ui_->EdtName);
    // The ranges are set before the signals are connected, so a value clamped by them does not
    // reach the logic as an edit.
    ui_->EdtFrei->setRange(0, TTariffEditor::kFreeMax);
    ui_->EdtEinmalig->setRange(0, TTariffEditor::kOnceMax);
    // The numbers the tariff file can hold: a price with a comma before its fraction, whole
    // kilobytes from 1, whole megabytes.
    const auto pattern = [this](const char *re) {
        return new QRegularExpressionValidator(QRegularExpression(QLatin1String(re)), this);
    };
    // Each pattern also matches the empty text, which stands for a missing key. The price takes
    // "12,5" but not "12.5"; the step must begin with 1 to 9, so "64" passes and "0" does not.
    ui_->EdtPreisMB->setValidator(pattern("[0-9]{0,7}(,[0-9]{0,4})?"));
    ui_->EdtTaktKB->setValidator(pattern("([1-9][0-9]{0,6})?"));
    ui_->EdtFreiMB->setValidator(pattern("[0-9]{0,7}"));

    QTreeWidget *lv = ui_->Lv;
    lv->setRootIsDecorated(false);
    lv->setUniformRowHeights(true);
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->setAllColumnsShowFocus(true);
    lv->header()->setSectionsClickable(false);
    lv->header()->setStretchLastSection(false);
    // Sends the list's key presses through eventFilter before the list handles them itself.
    lv->installEventFilter(this);

    // The designed size, or the one kept in the settings file.
    TEditorLayout layout;
    if (context_.keepWindowSize && context_.keepWindowSize())
        layout = ReadEditorLayout(context_.settingsFile);
    // A stored size below the window's minimum is raised to it.
    resize(std::max(layout.width, minimumWidth()), std::max(layout.height, minimumHeight()));
    for (int i = 0; i < TEditorLayout::kColumns; ++i)
        lv->setColumnWidth(i, layout.columns[i]);
    // rect().center() is half the window's size, so this puts centre on centre: with an available
    // area of 1920 x 1040 at the origin and a window of 600 x 400, (959, 519) less (299, 199)
    // gives (660, 320).
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ui_->BtnClose, &QToolButton::clicked, this, &QDialog::close);
    // activated comes only from a choice by the user, not from the setCurrentIndex in Render, so
    // this needs no rendering_ check.
    connect(ui_->CbxNames, &QComboBox::activated, this,
            [this](int index) { Run([&] { editor_.CbxNamesChange(index); }); });
    connect(ui_->BtnNew, &QToolButton::clicked, this,
            [this] { Run([&] { editor_.BtnNewClick(); }); });
    connect(ui_->BtnDel, &QToolButton::clicked, this,
            [this] { Run([&] { editor_.BtnDelClick(); }); });
    connect(ui_->BtnTarif, &QToolButton::clicked, this,
            [this] { Run([&] { editor_.BtnTarifClick(); }); });
    connect(ui_->BtnInsertRow, &QToolButton::clicked, this,
            [this] { Run([&] { editor_.BtnInsertRowClick(); }); });
    connect(ui_->BtnDeleteRow, &QToolButton::clicked, this,
            [this] { Run([&] { editor_.BtnDeleteRowClick(); }); });
    connect(ui_->BtnEditRow, &QToolButton::clicked, this,
            [this] { Run([&] { editor_.BtnEditRowClick(); }); });
    connect(lv, &QTreeWidget::itemDoubleClicked, this,
            [this] { Run([&] { editor_.BtnEditRowClick(); }); });
    // Clearing and refilling the list in Render moves the current item too; without the check
    // those passing changes would overwrite the logic's selection. No current item is passed on as
    // -1.
    connect(lv, &QTreeWidget::currentItemChanged, this, [this, lv](QTreeWidgetItem *item) {
        if (!rendering_) editor_.SetLvSelected(item ? lv->indexOfTopLevelItem(item) : -1);
    });
    // The field handlers from here on only store the value. They do not call Run, so typing is not
    // interrupted by a render after each character.
    connect(ui_->EdtName, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!rendering_) editor_.SetEdtName(t);
    });
    connect(ui_->EdtBemerk, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!rendering_) editor_.SetEdtBemerk(t);
    });
    connect(ui_->EdtFrei, &QSpinBox::valueChanged, this, [this](int v) {
        if (!rendering_) editor_.SetUdFrei(v);
    });
    connect(ui_->EdtEinmalig, &QSpinBox::valueChanged, this, [this](int v) {
        if (!rendering_) editor_.SetUdOnce(v);
    });
    connect(ui_->EdtPreisMB, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!rendering_) editor_.SetEdtPreisMB(t);
    });
    connect(ui_->EdtTaktKB, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!rendering_) editor_.SetEdtTaktKB(t);
    });
    connect(ui_->EdtFreiMB, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!rendering_) editor_.SetEdtFreiMB(t);
    });
    ConnectBudget();

    // Create fills the logic's state, so the first Render has to follow it.
    editor_.Create();
    Render();
}

// Defined here because the header only declares Ui::TFrmEditor, and unique_ptr needs the complete
// type to delete it.
TFrmEditor::~TFrmEditor() = default;

// Rendering comes after the step, with rendering_ still false while the step runs, so a dialog
// opened by the step does not silence the window's handlers.
template <typename Step> void TFrmEditor::Run(Step step) {
    step();
    Render();
}

// There must be no return between setting rendering_ and clearing it at the end, or the field
// handlers would ignore the user from then on. Widgets that already show the right value are left
// alone, since setText on a line edit would also move the cursor to the end.
void TFrmEditor::Render() {
    rendering_ = true;
    const TTariffEditor &e = editor_;
    // showOverview is looked at here, so setting it later shows on the button only after the next
    // Render.
    ui_->BtnTarif->setEnabled(bool(editor_.showOverview));

    QComboBox *cbx = ui_->CbxNames;
    QStringList shown;
    for (int i = 0; i < cbx->count(); ++i)
        shown << cbx->itemText(i);
    // The names come before the index: clearing and filling the box changes its current index,
    // which is then put right below.
    if (shown != e.CbxNames()) {
        cbx->clear();
        cbx->addItems(e.CbxNames());
    }
    if (cbx->currentIndex() != e.CbxNamesIndex()) cbx->setCurrentIndex(e.CbxNamesIndex());

    // A name from a file is shown as it is; only what is typed or pasted is filtered.
    if (ui_->EdtName->text() != e.EdtName()) TCharFilter::SetUnfiltered(ui_->EdtName, e.EdtName());
    if (ui_->EdtBemerk->text() != e.EdtBemerk()) ui_->EdtBemerk->setText(e.EdtBemerk());
    if (ui_->EdtFrei->value() != e.UdFrei()) ui_->EdtFrei->setValue(e.UdFrei());
    if (ui_->EdtEinmalig->value() != e.UdOnce()) ui_->EdtEinmalig->setValue(e.UdOnce());
    const TVolumeTariff &volume = e.EdtVolume();
    if (ui_->EdtPreisMB->text() != volume.pricePerMB) ui_->EdtPreisMB->setText(volume.pricePerMB);
    if (ui_->EdtTaktKB->text() != volume.stepKB) ui_->EdtTaktKB->setText(volume.stepKB);
    if (ui_->EdtFreiMB->text() != volume.freeMB) ui_->EdtFreiMB->setText(volume.freeMB);
    RenderBudget();

    QTreeWidget *lv = ui_->Lv;
    const QList<TEditorRow> &rows = e.Lv();
    // The days column holds the editor's English day texts, which it reads back; only shown
    // translated.
    constexpr int kDaysColumn = 6;
    // Used for the comparison as well as for filling. Comparing the untranslated day text with the
    // shown one would find a difference on every render in another language and rebuild the list
    // each time.
    const auto cell = [](const TEditorRow &row, int c) {
        return c == kDaysColumn ? Shown(row.columns[c]) : row.columns[c];
    };
    bool same = lv->topLevelItemCount() == rows.size();
    for (int i = 0; same && i < rows.size(); ++i) {
        for (int c = 0; same && c < TEditorRow::kColumns; ++c)
            same = lv->topLevelItem(i)->text(c) == cell(rows[i], c);
    }
    if (!same) {
        // clear deletes the items and with them the current item, which is set again below from
        // LvSelected.
        lv->clear();
        QList<QTreeWidgetItem *> items;
        for (const TEditorRow &row : rows) {
            auto *item = new QTreeWidgetItem;
            for (int c = 0; c < TEditorRow::kColumns; ++c)
                item->setText(c, cell(row, c));
            items << item;
        }
        lv->addTopLevelItems(items);
    }
    // LvSelected is -1 when no row is selected; the list then gets no current item.
    QTreeWidgetItem *current = e.LvSelected() >= 0 ? lv->topLevelItem(e.LvSelected()) : nullptr;
    if (lv->currentItem() != current) lv->setCurrentItem(current);
    // The current item and the selection are separate in Qt: the item can be current yet not
    // highlighted, so both are brought into line.
    if (current && !current->isSelected()) current->setSelected(true);
    if (!current) lv->clearSelection();
    rendering_ = false;
}

void TFrmEditor::ConnectBudget() {
    ui_->EdtZyklustag->setRange(TBudget::kLastDay, TBudget::kMaxCycleDay);
    // Digits and separators only; what does not read as levels keeps the levels before.
    ui_->EdtWarnstufen->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9; ]*")), ui_->EdtWarnstufen));
    // The handlers capture the TBudgetFields object inside editor_, not this local name, so they
    // stay valid after the function returns as long as editor_ keeps that object.
    TBudgetFields &b = editor_.Budget();
    connect(ui_->EdtZyklustag, &QSpinBox::valueChanged, this, [this, &b](int v) {
        if (!rendering_) b.SetCycleDay(v);
    });
    connect(ui_->EdtGeldlimit, &QDoubleSpinBox::valueChanged, this, [this, &b](double v) {
        if (!rendering_) b.SetMoneyCap(v);
    });
    connect(ui_->EdtDatenlimit, &QSpinBox::valueChanged, this, [this, &b](int v) {
        if (!rendering_) b.SetDataCap(v);
    });
    connect(ui_->EdtWarnstufen, &QLineEdit::textChanged, this, [this, &b](const QString &t) {
        if (!rendering_) b.SetLevelsText(t);
    });
    connect(ui_->ChkAuflegen, &QCheckBox::toggled, this, [this, &b](bool on) {
        if (!rendering_) b.SetHangUp(on);
    });
}

// Called from Render while rendering_ is set; on its own it would send the values back to the
// logic through the handlers above.
void TFrmEditor::RenderBudget() {
    const TBudgetFields &b = editor_.Budget();
    const TBudget &shown = b.Shown();
    if (ui_->EdtZyklustag->value() != shown.cycleDay) ui_->EdtZyklustag->setValue(shown.cycleDay);
    // The spin box rounds to its own number of decimals. The rounded amount stays in the display
    // and does not replace the cap in the logic unless the user edits the field.
    if (ui_->EdtGeldlimit->value() != shown.moneyCap) ui_->EdtGeldlimit->setValue(shown.moneyCap);
    if (ui_->EdtDatenlimit->value() != shown.dataCapMb)
        ui_->EdtDatenlimit->setValue(shown.dataCapMb);
    if (ui_->EdtWarnstufen->text() != b.LevelsText()) ui_->EdtWarnstufen->setText(b.LevelsText());
    if (ui_->ChkAuflegen->isChecked() != shown.hangUp) ui_->ChkAuflegen->setChecked(shown.hangUp);
}

bool TFrmEditor::FormClose(bool mayAsk) {
    // One closing can arrive here twice: closeEvent runs the close step, then QDialog::closeEvent
    // calls reject, which asks again. The flag is not reset, so a window object serves for one
    // opening.
    if (closed_) return true;
    const bool ok = editor_.FormClose(mayAsk);
    // Rendered even when closing is refused, because the close step may have changed the state the
    // user goes on editing.
    Render();
    if (!ok) return false;
    closed_ = true;
    WriteLayout();
    return true;
}

void TFrmEditor::WriteLayout() {
    if (!context_.keepWindowSize || !context_.keepWindowSize()) return;
    TEditorLayout layout;
    layout.width = width();
    layout.height = height();
    for (int i = 0; i < TEditorLayout::kColumns; ++i)
        layout.columns[i] = ui_->Lv->columnWidth(i);
    // A failed write is only reported; FormClose still returns true and the window goes.
    const Status written = WriteEditorLayout(context_.settingsFile, layout);
    if (!written)
        context_.dialogs->Error(Shown(kIniWriteError) + QLatin1Char('\n') + written.error());
}

void TFrmEditor::closeEvent(QCloseEvent *event) {
    if (!FormClose()) {
        // Ignoring the event keeps the window open with the user's edits.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmEditor::reject() {
    // Esc and the window's close button end here too: the close step decides.
    if (FormClose()) QDialog::reject();
}

bool TFrmEditor::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui_->Lv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only these three modifiers count. Enter on the keypad carries KeypadModifier, which the
        // mask drops, so it edits the row just as Return does.
        const auto mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (mods == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Run([&] { editor_.BtnEditRowClick(); });
                // Returning true ends the event here; otherwise Return could travel on to the
                // dialog and press its default button.
                return true;
            case Qt::Key_Insert:
                Run([&] { editor_.BtnInsertRowClick(); });
                return true;
            case Qt::Key_Delete:
                Run([&] { editor_.BtnDeleteRowClick(); });
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvane
