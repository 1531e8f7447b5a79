/*
 * Holds the state behind a form for editing tariffs: the sorted list of names, the fields and rows
 * of the tariff shown, and whether they were changed. Setters and row handlers change this state
 * and mark it modified; SelectionChange is the main path, saving pending changes before it loads
 * the tariff now selected. loadedName_ is the name the content was read under and name_ the one
 * typed, so a difference between them makes the next save a rename. A save rebuilds the list,
 * which is why the selection is carried across it by name and not by index.
 */
#include "tariffs/TariffEditor.h"

#include "base/Dialogs.h"
#include "base/Shown.h"
#include "tariffs/Global.h"
#include "tariffs/UnitSteps.h"

#include <QFileInfo>

#include <algorithm>

namespace morvane {

namespace {

const QChar kSep = QLatin1Char(';');
// These texts are also the values held in the day column and compared in DayCode and
// BtnEditRowClick, so a row must hold them untranslated. QT_TRANSLATE_NOOP only marks them for
// translation.
const QString kMoFr = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Mo-Fr"));
const QString kSaSu = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Sa,Su,HD"));
const QString kDaily = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Daily"));

int IntOr(const QString &text, int def) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : def;
}

} // namespace

// An unknown or missing code gives one blank, not an empty text: BtnEditRowClick reads an empty
// day cell, as in a new row, as Mo-Fr, but a blank as no day chosen.
QString DayText(const QString &code) {
    if (code == QLatin1String("0")) return kMoFr;
    if (code == QLatin1String("1")) return kSaSu;
    if (code == QLatin1String("2")) return kDaily;
    return QStringLiteral(" ");
}

QString DayCode(const QString &dayText) {
    if (dayText == kSaSu) return QStringLiteral("1");
    if (dayText == kMoFr) return QStringLiteral("0");
    if (dayText == kDaily) return QStringLiteral("2");
    return {};
}

// "Day;8;18;3;60;60;0" fills the columns Day, 8, 18, 3, 60, 60 and Mo-Fr. The unit steps are not
// part of the value; LoadTariff adds them by the row's key.
TEditorRow EditorRowOf(const QString &value) {
    const QString v = value.left(255);
    TEditorRow row;
    for (int i = 0; i < 6; ++i)
        row.columns[i] = GetField(v, kSep, i + 1);
    row.columns[6] = DayText(GetField(v, kSep, 7));
    return row;
}

QString RowValueOf(const TEditorRow &row) {
    QString value;
    for (int i = 0; i < 6; ++i)
        value += row.columns[i] + kSep;
    return value + DayCode(row.columns[6]);
}

// The dot is not among the characters, as TariffNameOf ends a name at the first one: a file for
// "a.b" would be listed as "a".
bool IsTariffNameChar(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
        return true;
    return QStringView(u" !$&()+\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC").contains(c);
}

TTariffEditor::TTariffEditor(const TTariffCatalogue &catalogue, IDialogs &dialogs,
                             ITariffRowDialog &rowDialog)
    : catalogue_(catalogue), dialogs_(dialogs), rowDialog_(rowDialog) {}

QString TTariffEditor::SelectedName() const {
    return selected_ >= 0 && selected_ < names_.size() ? names_[selected_] : QString();
}

// Drops the selection, because an old index may mean another name in the new list; callers select
// again afterwards.
void TTariffEditor::FillNames() {
    names_ = catalogue_.ListTariffs();
    // dup.MVT and dup.mvt are one name, which can show and save one of them: listed once.
    names_.removeDuplicates();
    // The list control is sorted without regard to case.
    std::stable_sort(names_.begin(), names_.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    selected_ = -1;
}

void TTariffEditor::SelectEqual(const QString &name) {
    // Of Dup and dup, each is its own tariff.
    selected_ = int(names_.indexOf(name));
    if (selected_ >= 0) return;
    for (qsizetype i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            selected_ = int(i);
            return;
        }
    }
}

void TTariffEditor::Create() {
    modified_ = false;
    FillNames();
    if (!names_.isEmpty()) {
        selected_ = 0;
        SelectionChange(SelectedName());
    }
}

void TTariffEditor::Open(const QString &name) {
    SelectEqual(name);
    if (selected_ < 0 && !names_.isEmpty()) selected_ = 0;
    SelectionChange(SelectedName());
}

void TTariffEditor::SetEdtName(const QString &text) {
    if (text == name_) return;
    name_ = text;
    modified_ = true;
}

void TTariffEditor::SetEdtBemerk(const QString &text) {
    if (text == remarks_) return;
    remarks_ = text;
    modified_ = true;
}

// Clamped before the comparison, so a value beyond the limit is no change when the limit is
// already set.
void TTariffEditor::SetUdFrei(int value) {
    value = std::clamp(value, 0, kFreeMax);
    if (value == free_) return;
    free_ = value;
    modified_ = true;
}

// While onceText_ holds a text the field cannot show, even an equal number counts as an edit: with
// "12,5" kept and 0 shown, setting 0 replaces the text and "0" is saved.
void TTariffEditor::SetUdOnce(int value) {
    value = std::clamp(value, 0, kOnceMax);
    if (value == once_ && !onceText_) return;
    once_ = value;
    onceText_.reset();
    modified_ = true;
}

void TTariffEditor::SetEdtPreisMB(const QString &text) {
    if (text == volume_.pricePerMB) return;
    volume_.pricePerMB = text;
    modified_ = true;
}

void TTariffEditor::SetEdtTaktKB(const QString &text) {
    if (text == volume_.stepKB) return;
    volume_.stepKB = text;
    modified_ = true;
}

void TTariffEditor::SetEdtFreiMB(const QString &text) {
    if (text == volume_.freeMB) return;
    volume_.freeMB = text;
    modified_ = true;
}

void TTariffEditor::SetLvSelected(int row) {
    selectedRow_ = (row >= 0 && row < rows_.size()) ? row : -1;
}

// Replaces the fields and rows without saving them, and leaves name_, loadedName_ and modified_ to
// SelectionChange. An empty name loads the defaults of an empty tariff.
void TTariffEditor::LoadTariff(const QString &name) {
    rows_.clear();
    selectedRow_ = -1;
    TTariffFile tariff;
    if (!name.isEmpty()) {
        if (const QStringList files = catalogue_.TariffFiles(name); files.size() > 1) {
            dialogs_.Information(Shown(kSameNameFiles)
                                     .arg(name, files.join(QStringLiteral(", ")),
                                          QFileInfo(catalogue_.TariffFilePath(name)).fileName()));
        }
        auto read = catalogue_.ReadTariffFile(name);
        if (read) {
            tariff = std::move(read).value();
        } else {
            dialogs_.Error(Shown(kIniReadError) + QLatin1Char('\n') + read.error());
        }
    }
    for (const TTariffLine &line : tariff.rows) {
        rows_.append(EditorRowOf(line.value));
        rows_.back().steps = UnitStepsOf(tariff, line.key);
    }
    free_ = std::clamp(tariff.freeMinutes, 0, kFreeMax);
    bool ok = false;
    const int once = tariff.oneOffCost.toInt(&ok, 10);
    once_ = ok ? std::clamp(once, 0, kOnceMax) : 0;
    // A value the field cannot show (12,5) is kept as it stands until the field is edited.
    onceText_.reset();
    // This also covers a clamped number: a cost above kOnceMax is shown as kOnceMax but saved as
    // it was read.
    if (!ok || once != once_) onceText_ = tariff.oneOffCost;
    remarks_ = tariff.remarks;
    volume_ = tariff.volume;
    budget_.Load(tariff.budget);
}

QString TTariffEditor::NameToSave() const {
    // The settings file keeps names without blanks at their ends, so a typed "Night " would be a
    // tariff no connection could name. A name read from a file stays as it is.
    return name_ == loadedName_ ? name_ : name_.trimmed();
}

// Writes the state and rebuilds the list, but leaves loadedName_ and modified_ as they are;
// SelectionChange sets both after its load.
bool TTariffEditor::SaveTariff(const QString &selectAfter) {
    const QString name = NameToSave();
    // Compared before name_ takes the trimmed name: if "Night " is to stay selected, the list will
    // hold it as "Night".
    const QString select = selectAfter == name_ ? name : selectAfter;
    TTariffFile tariff;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        // Rows are numbered anew from 0, and their steps get the same number, which keeps the two
        // together after a deletion: with row 1 gone, the former row 2 is saved under key 1 in
        // both sections.
        tariff.rows.append({QString::number(i), RowValueOf(rows_[i])});
        if (!rows_[i].steps.isEmpty()) tariff.steps.append({QString::number(i), rows_[i].steps});
    }
    tariff.freeMinutes = free_;
    tariff.oneOffCost = onceText_ ? *onceText_ : QString::number(once_);
    tariff.remarks = remarks_;
    tariff.volume = volume_;
    tariff.budget = budget_.ToSave();
    const Status saved = catalogue_.SaveTariffAs(loadedName_, name, tariff);
    if (!saved) {
        dialogs_.Error(Shown(kIniWriteError) + QLatin1Char('\n') + saved.error());
        return false;
    }
    name_ = name;
    FillNames();
    SelectEqual(select);
    return true;
}

// True means that the caller may go on: there was nothing to save, the save succeeded, or the user
// gave the changes up. An empty name counts as nothing to save.
bool TTariffEditor::SaveIfModified(const QString &selectAfter, bool mayAsk) {
    if (NameToSave().isEmpty() || !modified()) return true;
    if (SaveTariff(selectAfter)) return true;
    // A file that cannot be written (read-only, a full disk) must not hold the window forever.
    if (!mayAsk || !dialogs_.Confirm(kDiscardChanges)) return false;
    modified_ = false;
    budget_.Discard();
    return true;
}

// The save must come first, since LoadTariff overwrites the fields, and the selected name is read
// only after it, since a save rebuilds the list. On false nothing is loaded and the edits stay.
bool TTariffEditor::SelectionChange(const QString &selectAfterSave) {
    if (!SaveIfModified(selectAfterSave)) return false;
    const QString name = SelectedName();
    LoadTariff(name);
    name_ = name;
    loadedName_ = name;
    modified_ = false;
    return true;
}

void TTariffEditor::CbxNamesChange(int index) {
    const int before = selected_;
    const QString beforeName = SelectedName();
    selected_ = (index >= 0 && index < names_.size()) ? index : -1;
    if (!SelectionChange(SelectedName())) {
        // The tariff shown could not be written: it stays, and so does its entry.
        if (names_.value(before) == beforeName) selected_ = before;
    }
}

void TTariffEditor::BtnNewClick() {
    // A renamed tariff stays selected under its new name.
    if (!SaveIfModified(name_)) return;
    SetEdtName(kNoName);
    names_.append(kNoName);
    // The stable sort keeps the appended entry behind an equal one, which the search from the end
    // relies on.
    std::stable_sort(names_.begin(), names_.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // The added entry: after any equal one already there.
    for (qsizetype i = names_.size() - 1; i >= 0; --i) {
        if (names_[i] == kNoName) {
            selected_ = int(i);
            break;
        }
    }
    SetUdFrei(0);
    onceText_.reset();
    SetUdOnce(0);
    rows_.clear();
    selectedRow_ = -1;
    // With the old name still set, saving the new tariff would count as a rename, and SaveTariffAs
    // would delete the previous tariff's file.
    loadedName_.clear();
    budget_.Load(std::nullopt);
    SetEdtBemerk(QString());
}

void TTariffEditor::BtnDelClick() {
    if (selected_ < 0) return;
    if (!dialogs_.Confirm(kDeleteTariff)) return;
    // A file already gone is no error; the list is read anew in any case.
    catalogue_.DeleteTariff(SelectedName());
    // Cleared before SelectionChange, which would otherwise write the deleted tariff back.
    modified_ = false;
    budget_.Discard();
    FillNames();
    if (!names_.isEmpty()) {
        selected_ = 0;
        SelectionChange(SelectedName());
    }
}

// The overview gets only a name, so pending changes are saved first; if that fails, it is not
// opened.
void TTariffEditor::BtnTarifClick() {
    if (!SelectionChange(name_)) return;
    if (showOverview) showOverview(SelectedName());
}

void TTariffEditor::BtnInsertRowClick() {
    rows_.append(TEditorRow{});
    // BtnEditRowClick works on the selected row, so the new one has to be selected before the
    // call.
    selectedRow_ = int(rows_.size()) - 1;
    modified_ = true;
    BtnEditRowClick();
    // Cancelled: the empty row goes without a question.
    if (selectedRow_ >= 0 && rows_[selectedRow_].caption().isEmpty()) {
        rows_.removeAt(selectedRow_);
        selectedRow_ = -1;
    }
}

void TTariffEditor::BtnDeleteRowClick() {
    if (selectedRow_ < 0) return;
    if (!dialogs_.Confirm(kDeleteRow)) return;
    modified_ = true;
    rows_.removeAt(selectedRow_);
    // The later rows have moved up by one, so the old index would now mean the next row.
    selectedRow_ = -1;
}

// Cells that are not whole numbers get defaults, so a new row opens as 0 to 24 with price 0, per
// 60 and cycle 60.
void TTariffEditor::BtnEditRowClick() {
    if (rows_.isEmpty() || selectedRow_ < 0) return;
    TEditorRow &row = rows_[selectedRow_];
    TRowDialogValues v;
    v.name = row.columns[0];
    v.from = IntOr(row.columns[1], 0);
    v.to = IntOr(row.columns[2], 24);
    v.price = IntOr(row.columns[3], 0);
    v.per = IntOr(row.columns[4], 60);
    v.cycle = IntOr(row.columns[5], 60);
    const QString &days = row.columns[6];
    if (days == kMoFr || days.isEmpty())
        v.day = 0;
    else if (days == kSaSu)
        v.day = 1;
    else if (days == kDaily)
        v.day = 2;
    else
        v.day = std::nullopt;
    v.steps = row.steps;

    const std::optional<TRowDialogValues> out = rowDialog_.Edit(v);
    if (!out) return;
    // The dialog may have run nested events; the row is looked up again.
    if (selectedRow_ < 0 || selectedRow_ >= rows_.size()) return;
    TEditorRow &edited = rows_[selectedRow_];
    modified_ = true;
    edited.columns[0] = out->name;
    edited.columns[1] = QString::number(out->from);
    edited.columns[2] = QString::number(out->to);
    edited.columns[3] = QString::number(out->price);
    edited.columns[4] = QString::number(out->per);
    edited.columns[5] = QString::number(out->cycle);
    // A day left unset equals neither 1 nor 0 and so becomes Daily.
    edited.columns[6] = out->day == 1 ? kSaSu : out->day == 0 ? kMoFr : kDaily;
    edited.steps = out->steps;
}

// The save is tried in both cases; without mayAsk its failure does not keep the form open.
bool TTariffEditor::FormClose(bool mayAsk) { return SaveIfModified(name_, mayAsk) || !mayAsk; }

} // namespace morvane
