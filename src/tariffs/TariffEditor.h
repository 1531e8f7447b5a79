#pragma once

#include "base/Result.h"
#include "base/Shown.h"
#include "tariffs/BudgetFields.h"
#include "tariffs/TariffRowDialog.h"
#include "tariffs/VolumeTariff.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace morvane {

class IDialogs;
class TTariffCatalogue;

// One line of the editor's row list: the seven fields as text, the last as its day text.
struct TEditorRow {
    static constexpr int kColumns = 7;
    std::array<QString, kColumns> columns;
    QString steps; // its unit steps (section Stufen), kept with the row
    const QString &caption() const { return columns[0]; }
    friend bool operator==(const TEditorRow &, const TEditorRow &) = default;
};

// The day text of the list for a day code of the file, and back ("" for an unknown text).
QString DayText(const QString &code);
QString DayCode(const QString &dayText);
// A row value of the file as a list line (at most its first 255 characters are read), and back.
TEditorRow EditorRowOf(const QString &value);
QString RowValueOf(const TEditorRow &row);
// Whether the editor's name field accepts a typed character: no dot, comma, dash or ";".
bool IsTariffNameChar(QChar c);

inline const QString kNoName = QStringLiteral("No name");
inline const QString kDeleteTariff = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Delete tariff?"));
inline const QString kDeleteRow = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Delete row?"));
inline const QString kIniWriteError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Error writing to ini file!"));
inline const QString kIniReadError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Error reading ini file!"));
inline const QString kSameNameFiles = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "The tariff \"%1\" has more than one file: %2. The editor shows and saves %3."));
inline const QString kDiscardChanges = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "The tariff could not be saved. Discard its changes?\n\nChoose No to keep "
               "editing it."));

// The logic of the tariff editor (TFrmEditor): the shown tariff, the catalogue list and the steps
// of the window's buttons. The window renders these members (named after its controls) and
// forwards the user's edits through the setters. A tariff is written only when the user leaves
// it; a write that fails is reported, and the user chooses between going on without the changes
// and staying with them, so nothing typed is lost without the user's word.
class TTariffEditor {
  public:
    static constexpr int kFreeMax = 100;
    static constexpr int kOnceMax = 1000;

    TTariffEditor(const TTariffCatalogue &catalogue, IDialogs &dialogs,
                  ITariffRowDialog &rowDialog);

    // CbxNames: the catalogue sorted without regard to case, and the selected entry (-1: none).
    const QStringList &CbxNames() const { return names_; }
    int CbxNamesIndex() const { return selected_; }
    QString SelectedName() const;
    const QString &EdtName() const { return name_; }
    const QString &EdtBemerk() const { return remarks_; }
    int UdFrei() const { return free_; }
    int UdOnce() const { return once_; }
    // The data volume group: PreisMB, TaktKB and FreiMB as they stand (empty: not in the file).
    const TVolumeTariff &EdtVolume() const { return volume_; }
    const QList<TEditorRow> &Lv() const { return rows_; }
    int LvSelected() const { return selectedRow_; }
    bool modified() const { return modified_ || budget_.Edited(); }
    // The Budget group: edited in place, written with the tariff.
    TBudgetFields &Budget() { return budget_; }
    const TBudgetFields &Budget() const { return budget_; }
    const QString &loadedName() const { return loadedName_; }

    // Opens the overview on a tariff name (its editor button disabled); unset: the button is
    // disabled here.
    std::function<void(const QString &)> showOverview;

    // Creation: fills the list and loads its first entry.
    void Create();
    // An opener's choice: the entry equal to name, else the first; then the selection change.
    void Open(const QString &name);

    // The user's edits; each that changes a value marks the tariff modified.
    void SetEdtName(const QString &text);
    void SetEdtBemerk(const QString &text);
    void SetUdFrei(int value);
    void SetUdOnce(int value);
    void SetEdtPreisMB(const QString &text);
    void SetEdtTaktKB(const QString &text);
    void SetEdtFreiMB(const QString &text);
    void SetLvSelected(int row);

    // The user picks an entry of CbxNames.
    void CbxNamesChange(int index);
    void BtnNewClick();
    void BtnDelClick();
    void BtnTarifClick();
    void BtnInsertRowClick();
    void BtnDeleteRowClick();
    void BtnEditRowClick();
    // Closing the window in any way; false when the tariff could not be written and the user
    // keeps editing it. mayAsk false: the program is ending, so nothing is asked, and the
    // changes that cannot be written stay unwritten.
    bool FormClose(bool mayAsk = true);

  private:
    // Saves pending changes, then loads the selected entry; false when the save failed.
    bool SelectionChange(const QString &selectAfterSave);
    void LoadTariff(const QString &name);
    // Writes the shown tariff under EdtName; selectAfter is the entry selected in the refilled
    // list. Reports a failure.
    bool SaveTariff(const QString &selectAfter);
    // true when the step may go on: nothing to write, written, or the user let the changes go.
    bool SaveIfModified(const QString &selectAfter, bool mayAsk = true);
    // EdtName as it is written: a typed name without blanks at its ends.
    QString NameToSave() const;
    void FillNames();
    void SelectEqual(const QString &name);

    const TTariffCatalogue &catalogue_;
    IDialogs &dialogs_;
    ITariffRowDialog &rowDialog_;

    QStringList names_;
    int selected_ = -1;
    QString name_ = QStringLiteral("No Name");
    QString remarks_;
    int free_ = 0;
    int once_ = 0;
    // Einmalig as read when it is not a whole number: written back unless the field is edited.
    std::optional<QString> onceText_;
    TVolumeTariff volume_;
    QList<TEditorRow> rows_;
    int selectedRow_ = -1;
    bool modified_ = false;
    TBudgetFields budget_;
    QString loadedName_;
};

} // namespace morvane
