/*
 * Drives TTariffEditor the way its window would: Create loads the catalogue, the setters stand for
 * typing, the Btn and Cbx methods for clicks, and scripted objects answer the questions and the
 * row dialog. Leaving a tariff, by choosing another, adding one, opening the overview or closing,
 * is what saves it, so the tests change a field, leave, and then compare the editor's state with
 * the tariff files in a temporary folder. Files have to be written before Create and answers
 * queued before the click that asks for them. Tables of rows cover failed writes, blanks in names,
 * names differing in case and single edits, and two plain tests cover the name characters and the
 * row dialog's checks.
 */
#include "support/GermanTranslation.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedRowDialog.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"
#include "tariffs/TariffEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace morvane;
using morvane::test::ScriptedDialogs;
using morvane::test::ScriptedRowDialog;
using morvane::test::TempFolder;

namespace {

// Decodes as UTF-8, so that an umlaut in a literal becomes one QChar; the character tests at the
// end of the first block depend on that.
QString S(const char *text) { return QString::fromUtf8(text); }

// The members are built in the order they stand: the catalogue needs the folder's path, and the
// editor takes the catalogue and both scripted dialogs. Keep that order. GoogleTest makes a new
// object for each test, so files, answers and shown messages do not carry over.
class TariffEditorTest : public ::testing::Test {
  protected:
    TempFolder folder;
    TTariffCatalogue catalogue{TProgramFolder(folder.Path(), QStringLiteral("morvane"))};
    ScriptedDialogs dialogs;
    ScriptedRowDialog rows;
    TTariffEditor editor{catalogue, dialogs, rows};

    // Turns each \n into \r\n before storing, so test texts must use a bare \n; a \r\n in the
    // literal would end up as \r\r\n.
    void Write(const char *file, const char *text) {
        folder.Write(S(file), QByteArray(text).replace("\n", "\r\n"));
    }
    // Drops the carriage returns again, so that expected texts can be written with \n. Where a
    // test must prove that a file was left alone it compares the bytes of folder.Read instead,
    // since this method would hide a change of line ends.
    QString Read(const char *file) const {
        return QString::fromLatin1(folder.Read(S(file))).remove(QLatin1Char('\r'));
    }
    // Reads the rows back through the catalogue, so it sees what is stored and not what the editor
    // holds. When reading fails, the error text becomes the sole entry, and the failed comparison
    // then prints the reason.
    QStringList Rows(const char *tariff) const {
        QStringList values;
        const auto read = catalogue.ReadTariffFile(S(tariff));
        if (!read) return {read.error()};
        for (const TTariffLine &l : read->rows)
            values << l.key + QLatin1Char('=') + l.value;
        return values;
    }
    // Gives -1 for a name that is not listed. The search is case-sensitive, which is what lets a
    // test tell "Dup" from "dup".
    int Index(const char *name) const { return int(editor.CbxNames().indexOf(S(name))); }
};

// With nothing to load, the name field keeps its first text, "No Name" with a capital N. That
// differs from kNoName, the text BtnNewClick sets, and the next test relies on the difference.
TEST_F(TariffEditorTest, AnEmptyCatalogueShowsNoNameAndWritesNothingOnClose) {
    editor.Create();
    EXPECT_TRUE(editor.CbxNames().isEmpty());
    EXPECT_EQ(editor.CbxNamesIndex(), -1);
    EXPECT_EQ(editor.EdtName(), S("No Name"));
    EXPECT_TRUE(editor.Lv().isEmpty());
    // True means the window may close; the empty listing afterwards shows that the placeholder
    // name was not saved as a tariff.
    EXPECT_TRUE(editor.FormClose());
    EXPECT_TRUE(catalogue.ListTariffs().isEmpty());

    // A caller that names a tariff runs the selection change: the name field is then empty.
    TTariffEditor opened(catalogue, dialogs, rows);
    opened.Create();
    opened.Open(S("Isp"));
    EXPECT_EQ(opened.EdtName(), QString());
    EXPECT_TRUE(opened.FormClose());
    EXPECT_TRUE(catalogue.ListTariffs().isEmpty());
}

// Adding a tariff does not by itself count as a change. It is modified here because the name
// field's text changes from "No Name" to "No name"; the following test has the counterpart, where
// the texts are already equal.
TEST_F(TariffEditorTest, AddTariffThenCloseWritesNoNameWhenAFieldChanged) {
    editor.Create();
    editor.BtnNewClick();
    EXPECT_EQ(editor.EdtName(), kNoName);
    EXPECT_EQ(editor.SelectedName(), kNoName);
    EXPECT_TRUE(editor.modified()); // "No Name" became "No name"
    EXPECT_TRUE(editor.FormClose());
    // No rows: no Tarife section at all.
    EXPECT_EQ(Read("No name.MVT"), S("[Allgemein]\nFreiminuten=0\nEinmalig=0\nBemerkung=\n"));
}

TEST_F(TariffEditorTest, AddTariffOverFieldsThatAlreadyHeldItsTextsWritesNothing) {
    // A tariff "No name" without rows, free minutes, costs or remark; its file has its own form.
    Write("No name.MVT", "; by hand\n[Allgemein]\nEinmalig=0\n");
    // Kept as raw bytes: a save would add Freiminuten and Bemerkung, which this file lacks, so a
    // needless write shows up as a difference.
    const QByteArray before = folder.Read(S("No name.MVT"));
    editor.Create();
    // Precondition: the loaded tariff already has the name that BtnNewClick is going to set.
    // Without it the click would change the field and the test would prove nothing.
    ASSERT_EQ(editor.EdtName(), kNoName);
    editor.BtnNewClick();
    EXPECT_FALSE(editor.modified());
    EXPECT_TRUE(editor.FormClose());
    EXPECT_EQ(folder.Read(S("No name.MVT")), before);
}

TEST_F(TariffEditorTest, RenamingWritesTheNewFileDeletesTheOldAndSelectsTheChosenTariff) {
    // CityPlus, 10Plus and the section Extra have no field in the editor; they are here to show
    // that a rename carries over the whole file and not just the edited values.
    Write("Old.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n[Allgemein]\nFreiminuten=5\nCityPlus=1\n"
                     "10Plus=1\n[Extra]\nx=1\n");
    Write("Zed.MVT", "[Tarife]\n0=Night;0;24;6;60;60;2\n");
    editor.Create();
    ASSERT_EQ(editor.SelectedName(), S("Old"));
    editor.SetEdtName(S("New"));
    // Index runs before the save. "Zed" is entry 1 both in the list Old, Zed and in New, Zed, the
    // list after the rename, so the position holds while the list is rebuilt.
    editor.CbxNamesChange(Index("Zed"));

    EXPECT_FALSE(folder.Exists(S("Old.MVT")));
    EXPECT_EQ(Rows("New"), QStringList{S("0=Day;9;18;12;90;90;0")});
    // The keys the editor does not edit move with the tariff.
    const auto renamed = catalogue.ReadTariffFile(S("New"));
    EXPECT_TRUE(renamed->cityPlus);
    EXPECT_TRUE(renamed->tenPlus);
    EXPECT_EQ(renamed->freeMinutes, 5);
    // The text spans a line end, so this works because Read has removed the carriage returns.
    EXPECT_TRUE(Read("New.MVT").contains(S("[Extra]\nx=1")));
    EXPECT_EQ(editor.CbxNames(), (QStringList{S("New"), S("Zed")}));
    EXPECT_EQ(editor.SelectedName(), S("Zed"));
    EXPECT_EQ(editor.EdtName(), S("Zed"));
    EXPECT_FALSE(editor.modified());
}

// Old and new name are equal but for their case. The content is read back under the new name,
// CityPlus included, so removing the old file must not take the new one or its keys with it.
TEST_F(TariffEditorTest, ALetterCaseChangeRenamesTheFile) {
    Write("abc.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n[Allgemein]\nCityPlus=1\n");
    editor.Create();
    editor.SetEdtName(S("ABC"));
    EXPECT_TRUE(editor.FormClose());
    EXPECT_TRUE(folder.Exists(S("ABC.MVT")));
    EXPECT_FALSE(folder.Exists(S("abc.MVT")));
    EXPECT_EQ(Rows("ABC"), QStringList{S("0=Day;9;18;12;90;90;0")});
    EXPECT_TRUE(catalogue.ReadTariffFile(S("ABC"))->cityPlus);
}

// Saving onto an existing tariff merges two files: the edited values come from Mine, and keys the
// editor does not edit stay as they are in Theirs. The user is not asked, and Mine is removed as
// in a plain rename.
TEST_F(TariffEditorTest, SavingUnderAnotherTariffsNameReplacesItsValuesAndKeepsItsOtherKeys) {
    Write("Mine.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n[Allgemein]\nBemerkung=mine\n");
    Write("Theirs.MVT", "[Tarife]\n0=A;0;12;1;60;60;0\n1=B;12;24;1;60;60;0\n[Allgemein]\n"
                        "Freiminuten=30\nEinmalig=7\nBemerkung=theirs\n10Plus=1\n");
    editor.Create();
    ASSERT_EQ(editor.SelectedName(), S("Mine"));
    editor.SetEdtName(S("Theirs"));
    EXPECT_TRUE(editor.FormClose());
    EXPECT_TRUE(dialogs.shown.empty()) << "no question";
    EXPECT_FALSE(folder.Exists(S("Mine.MVT")));
    const auto t = catalogue.ReadTariffFile(S("Theirs"));
    // Theirs had rows 0 and 1 and Mine has one, so row 1 must be gone and not left behind the new
    // row 0.
    EXPECT_EQ(Rows("Theirs"), QStringList{S("0=Day;9;18;12;90;90;0")});
    // Mine has neither Freiminuten nor Einmalig. Their defaults of 0 replace the 30 and the 7, so
    // a value absent from the source does not let the old one shine through.
    EXPECT_EQ(t->freeMinutes, 0);
    EXPECT_EQ(t->oneOffCost, S("0"));
    EXPECT_EQ(t->remarks, S("mine"));
    EXPECT_TRUE(t->tenPlus);
}

// The last field of a row is its day code: 0 shows as "Mo-Fr", while 7 has no text and shows as a
// single space.
TEST_F(TariffEditorTest, AnUnknownDayCodeShowsABlankIsWrittenEmptyAndOkMakesItDaily) {
    Write("T.MVT", "[Tarife]\n0=Odd;0;24;5;60;60;7\n1=Day;9;18;12;90;90;0\n");
    editor.Create();
    ASSERT_EQ(editor.Lv().size(), 2);
    EXPECT_EQ(editor.Lv()[0].columns[6], S(" "));
    EXPECT_EQ(editor.Lv()[1].columns[6], S("Mo-Fr"));

    // Changing the remark is enough to have the rows written again from the list, and that is
    // where the unknown 7 turns into an empty field while row 1 stays the same.
    editor.SetEdtBemerk(S("touched"));
    EXPECT_TRUE(editor.FormClose());
    EXPECT_EQ(Rows("T"), (QStringList{S("0=Odd;0;24;5;60;60;"), S("1=Day;9;18;12;90;90;0")}));

    // The editor stays usable after FormClose, so the test goes on with the same object and its
    // rows.
    editor.SetLvSelected(0);
    rows.answers.push_back(ScriptedRowDialog::Ok());
    editor.BtnEditRowClick();
    ASSERT_EQ(rows.opened.size(), 1u);
    EXPECT_EQ(rows.opened[0].day, std::nullopt) << "none of the three day buttons";
    // The row dialog was opened with no day at all, yet its OK gives the row a valid one, so the
    // blank does not survive an edit.
    EXPECT_EQ(editor.Lv()[0].columns[6], S("Daily"));
}

// The list holds the price as text, so "12,5" passes through loading and saving unchanged. The row
// dialog holds it as a whole number, which is where the fraction is lost.
TEST_F(TariffEditorTest, APriceWithADecimalCommaStaysUntilTheRowIsEdited) {
    Write("T.MVT", "[Tarife]\n0=Day;9;18;12,5;90;90;0\n");
    editor.Create();
    EXPECT_EQ(editor.Lv()[0].columns[3], S("12,5"));
    editor.SetUdFrei(3);
    EXPECT_TRUE(editor.FormClose());
    EXPECT_EQ(Rows("T"), QStringList{S("0=Day;9;18;12,5;90;90;0")});

    editor.SetLvSelected(0);
    rows.answers.push_back(ScriptedRowDialog::Ok());
    editor.BtnEditRowClick();
    // "12,5" is no whole number, so the dialog opens with 0, and OK puts that 0 into the row.
    EXPECT_EQ(rows.opened[0].price, 0);
    EXPECT_EQ(editor.Lv()[0].columns[3], S("0"));
}

TEST_F(TariffEditorTest, ANewRowStartsWithTheDefaultsAndGoesWhenTheDialogIsCancelled) {
    Write("T.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    editor.Create();
    rows.answers.push_back(ScriptedRowDialog::Cancel());
    editor.BtnInsertRowClick();
    ASSERT_EQ(rows.opened.size(), 1u);
    // These are the name, the hours 0 to 24, price 0, two values of 60 and day 0, in the order of
    // the file's row, followed by one more text.
    const TRowDialogValues fresh{QString(), 0, 24, 0, 60, 60, 0, QString()};
    EXPECT_EQ(rows.opened[0], fresh);
    EXPECT_EQ(editor.Lv().size(), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    // Cancelling takes the new row away again but leaves the tariff marked as modified. A
    // cancelled edit of an existing row differs; see ARowDialogCancelledChangesNothing.
    EXPECT_TRUE(editor.modified());

    // Changes four of the defaults. The 24 and both 60s in the expected row
    // "Night;18;24;6;60;60;1" come from the fresh values.
    rows.answers.push_back([](TRowDialogValues v) {
        v.name = S("Night");
        v.from = 18;
        v.price = 6;
        v.day = 1;
        return v;
    });
    editor.BtnInsertRowClick();
    EXPECT_EQ(editor.Lv()[1].columns, (std::array<QString, 7>{S("Night"), S("18"), S("24"), S("6"),
                                                              S("60"), S("60"), S("Sa,Su,HD")}));
    EXPECT_TRUE(editor.FormClose());
    EXPECT_EQ(Rows("T"), (QStringList{S("0=Day;9;18;12;90;90;0"), S("1=Night;18;24;6;60;60;1")}));
}

TEST_F(TariffEditorTest, RemovingATariffOrARowAsksFirst) {
    Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n1=Night;18;24;6;90;90;0\n");
    Write("B.MVT", "[Tarife]\n0=All;0;24;1;60;60;2\n");
    editor.Create();

    // Without a selection there is nothing to remove, so the question must not appear either.
    editor.BtnDeleteRowClick(); // no row selected
    EXPECT_TRUE(dialogs.shown.empty());
    editor.SetLvSelected(1);
    // The answers are used up in order: the first click is refused and leaves both rows, the
    // second is confirmed and leaves one.
    dialogs.confirmAnswers = {false, true};
    editor.BtnDeleteRowClick();
    EXPECT_EQ(editor.Lv().size(), 2);
    editor.BtnDeleteRowClick();
    EXPECT_EQ(editor.Lv().size(), 1);
    EXPECT_EQ(dialogs.Texts(), (QStringList{kDeleteRow, kDeleteRow}));

    // The tariff goes with its unsaved change.
    dialogs.confirmAnswers = {false, true};
    editor.BtnDelClick();
    EXPECT_TRUE(folder.Exists(S("A.MVT")));
    editor.BtnDelClick();
    EXPECT_FALSE(folder.Exists(S("A.MVT")));
    EXPECT_EQ(editor.CbxNames(), QStringList{S("B")});
    // Once A is gone, the remaining tariff is loaded and starts unmodified; A's removed row must
    // not count as a change to B.
    EXPECT_EQ(editor.EdtName(), S("B"));
    EXPECT_FALSE(editor.modified());

    // The last one: the fields keep showing it, no longer modified.
    dialogs.confirmAnswers = {true};
    editor.SetEdtBemerk(S("changed"));
    editor.BtnDelClick();
    EXPECT_TRUE(editor.CbxNames().isEmpty());
    EXPECT_EQ(editor.EdtName(), S("B"));
    EXPECT_FALSE(editor.modified());
    // The fields still show B, so closing would bring the deleted file back if the tariff still
    // counted as modified. The empty listing below checks that it does not.
    EXPECT_TRUE(editor.FormClose());
    EXPECT_TRUE(catalogue.ListTariffs().isEmpty());
}

TEST_F(TariffEditorTest, AFailedWriteIsReportedInTheWindowsLanguageWithItsReason) {
    Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    Write("B.MVT", "[Tarife]\n0=All;0;24;1;60;60;2\n");
    // A file its owner may just read makes the save fail while loading still works.
    QFile::setPermissions(folder.File(S("A.MVT")), QFileDevice::ReadOwner);
    // MORVANE_BIN_DIR has to be a string literal, as it is joined to the file name by the
    // preprocessor's literal concatenation. The translation is in place before the error text is
    // made and is held until the test ends.
    const test::InstalledTranslation german(S(MORVANE_BIN_DIR "/morvane_de.qm"));
    ASSERT_TRUE(german.Installed());
    editor.Create();
    editor.SetEdtBemerk(S("new remark"));
    editor.CbxNamesChange(Index("B"));
    // An assertion, not an expectation: reading shown[0] from an empty list would be undefined.
    ASSERT_FALSE(dialogs.shown.empty());
    const QString text = dialogs.shown[0].text;
    // The translated heading stands on a line of its own, and the reason with the file's path
    // follows it.
    EXPECT_TRUE(text.startsWith(S("Fehler beim Schreiben der INI-Datei!\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(folder.File(S("A.MVT")))) << text.toStdString();
}

// Follows one failed save through several steps: the choice of another tariff is refused, then the
// close is refused, and at last the window closes once the name is empty.
TEST_F(TariffEditorTest, AFailedWriteIsReportedAndKeepsBothTheOldFileAndTheEdits) {
    Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    Write("B.MVT", "[Tarife]\n0=All;0;24;1;60;60;2\n");
    const QByteArray before = folder.Read(S("A.MVT"));
    QFile::setPermissions(folder.File(S("A.MVT")), QFileDevice::ReadOwner);
    editor.Create();
    editor.SetEdtBemerk(S("new remark"));

    // No answer is queued, and the question then counts as No. The selection has to go back from B
    // to A, because the fields still hold A's edits.
    editor.CbxNamesChange(Index("B")); // and No: keep editing
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, S("error"));
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(kIniWriteError + QLatin1Char('\n')));
    EXPECT_TRUE(dialogs.shown[0].text.contains(folder.File(S("A.MVT"))));
    EXPECT_EQ(dialogs.shown[1].kind, S("confirm"));
    EXPECT_EQ(dialogs.shown[1].text, kDiscardChanges);
    EXPECT_EQ(folder.Read(S("A.MVT")), before);
    EXPECT_EQ(editor.SelectedName(), S("A"));
    EXPECT_EQ(editor.EdtBemerk(), S("new remark"));
    EXPECT_TRUE(editor.modified());

    EXPECT_FALSE(editor.FormClose()) << "the window stays open";
    // Emptying the name lets it close without writing.
    editor.SetEdtName(QString());
    EXPECT_TRUE(editor.FormClose());
    EXPECT_EQ(folder.Read(S("A.MVT")), before);
}

// Every way out of a tariff that cannot be written reports it, then asks: No keeps the window
// and the edits as they are, Yes drops the edits and goes on. Nothing goes without the question.
struct UnwritableRow {
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture; B's position is handed
    // in for the rows that choose another tariff.
    void (*leave)(TTariffEditor &, int indexOfB);
    bool discard;            // the answer
    const char *nameAfter;   // EdtName afterwards
    // After Yes this depends on the way out: closing leaves "edited" in the field, choosing B
    // shows "b", a new tariff has none, and the overview loads A again with "old".
    const char *remarkAfter; // EdtBemerk afterwards
    // Also true for addTariffDiscard: A's edits are dropped, but the name field then changes from
    // "A" to "No name", and that counts as a new change.
    bool modified;           // afterwards
    bool closed;             // FormClose's answer, for the close rows
};

class UnwritableTariff : public TariffEditorTest,
                         public ::testing::WithParamInterface<UnwritableRow> {};

TEST_P(UnwritableTariff, AsksBeforeTheChangesGo) {
    const UnwritableRow &row = GetParam();
    Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n[Allgemein]\nBemerkung=old\n");
    Write("B.MVT", "[Tarife]\n0=All;0;24;1;60;60;2\n[Allgemein]\nBemerkung=b\n");
    const QByteArray before = folder.Read(S("A.MVT"));
    QFile::setPermissions(folder.File(S("A.MVT")), QFileDevice::ReadOwner);
    editor.Create();
    // The overview rows end in this callback. It does nothing, as those rows check the question
    // and the fields and not the name passed on.
    editor.showOverview = [](const QString &) {};
    editor.SetEdtBemerk(S("edited"));
    dialogs.confirmAnswers = {row.discard};
    row.leave(editor, Index("B"));
    // Exactly two messages, in this order: the error first, then the question whether to discard.
    EXPECT_EQ(dialogs.Texts().size(), 2);
    EXPECT_TRUE(dialogs.Texts().value(0).startsWith(kIniWriteError));
    EXPECT_EQ(dialogs.Texts().value(1), kDiscardChanges);
    EXPECT_EQ(editor.EdtName(), S(row.nameAfter));
    EXPECT_EQ(editor.EdtBemerk(), S(row.remarkAfter));
    EXPECT_EQ(editor.modified(), row.modified);
    EXPECT_EQ(folder.Read(S("A.MVT")), before);
    // Still A and B: a tariff added after discarding exists in the editor but has no file yet.
    EXPECT_EQ(catalogue.ListTariffs().size(), 2);
    // The row's name decides whether this part runs, so a new close row has to begin with "close".
    // The table's lambda drops the result of FormClose, which is why it is called once more with
    // the answer queued again. After Yes the tariff is no longer modified and closes; after No the
    // save fails again and the window stays.
    if (std::string(row.name).starts_with("close")) {
        dialogs.confirmAnswers = {row.discard};
        EXPECT_EQ(editor.FormClose(), row.closed);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, UnwritableTariff,
    ::testing::Values(
        UnwritableRow{"closeKeepEditing", [](TTariffEditor &e, int) { e.FormClose(); },
                      false, "A", "edited", true, false},
        UnwritableRow{"closeDiscard", [](TTariffEditor &e, int) { e.FormClose(); },
                      true, "A", "edited", false, true},
        UnwritableRow{"otherTariffKeepEditing", [](TTariffEditor &e, int b) { e.CbxNamesChange(b); },
                      false, "A", "edited", true, false},
        UnwritableRow{"otherTariffDiscard", [](TTariffEditor &e, int b) { e.CbxNamesChange(b); },
                      true, "B", "b", false, false},
        UnwritableRow{"addTariffKeepEditing", [](TTariffEditor &e, int) { e.BtnNewClick(); },
                      false, "A", "edited", true, false},
        UnwritableRow{"addTariffDiscard", [](TTariffEditor &e, int) { e.BtnNewClick(); },
                      true, "No name", "", true, false},
        UnwritableRow{"overviewKeepEditing", [](TTariffEditor &e, int) { e.BtnTarifClick(); },
                      false, "A", "edited", true, false},
        UnwritableRow{"overviewDiscard", [](TTariffEditor &e, int) { e.BtnTarifClick(); },
                      true, "A", "old", false, false}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(TariffEditorTest, AnUnwritableTariffAtTheProgramsEndAsksNothing) {
    Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    QFile::setPermissions(folder.File(S("A.MVT")), QFileDevice::ReadOwner);
    editor.Create();
    editor.SetEdtBemerk(S("edited"));
    // The false argument turns the question off. The save is still tried and its failure reported,
    // but the answer is true and the edit is given up, so the program's end is not held up.
    EXPECT_TRUE(editor.FormClose(false));
    EXPECT_EQ(dialogs.Texts().size(), 1) << "the error only";
}

// The cost field holds whole numbers and shows 0 for "12,5". The stored text must therefore
// outlast a save caused by another field, and give way when this field itself is changed.
TEST_F(TariffEditorTest, AFractionalConnectionCostIsKeptUnlessTheFieldIsEdited) {
    Write("A.MVT", "[Allgemein]\nEinmalig=12,5\n");
    editor.Create();
    EXPECT_EQ(editor.UdOnce(), 0);
    editor.SetEdtBemerk(S("x"));
    EXPECT_TRUE(editor.FormClose());
    EXPECT_EQ(catalogue.ReadTariffFile(S("A"))->oneOffCost, S("12,5"));

    // A second editor on the same catalogue loads the file the first one wrote, so the check
    // starts from stored data and not from what the first editor remembers.
    TTariffEditor again(catalogue, dialogs, rows);
    again.Create();
    again.SetUdOnce(3);
    EXPECT_TRUE(again.FormClose());
    EXPECT_EQ(catalogue.ReadTariffFile(S("A"))->oneOffCost, S("3"));
}

TEST_F(TariffEditorTest, TheVolumeKeysAreKeptEditedAndRemovedWhenEmptied) {
    Write("A.MVT", "[Allgemein]\nEinmalig=5\nPreisMB=9,5\nFreiMB=500\n");
    editor.Create();
    // The three texts are PreisMB, TaktKB and FreiMB; a key the file lacks reads as an empty text.
    EXPECT_EQ(editor.EdtVolume(), (TVolumeTariff{S("9,5"), QString(), S("500")}));
    editor.SetEdtBemerk(S("x"));
    EXPECT_TRUE(editor.FormClose());
    // Keys already in the file keep their places and the new ones, Freiminuten and Bemerkung,
    // follow at the end. The empty TaktKB is not written, and without rows there is no Tarife
    // section.
    EXPECT_EQ(Read("A.MVT").toStdString(),
              "[Allgemein]\nEinmalig=5\nPreisMB=9,5\nFreiMB=500\nFreiminuten=0\nBemerkung=x\n");

    TTariffEditor again(catalogue, dialogs, rows);
    again.Create();
    again.SetEdtTaktKB(S("1024"));
    // Emptying the field removes the key from the file; it does not leave a "FreiMB=" without a
    // value.
    again.SetEdtFreiMB(QString());
    EXPECT_TRUE(again.modified());
    EXPECT_TRUE(again.FormClose());
    EXPECT_EQ(catalogue.ReadTariffFile(S("A"))->volume,
              (TVolumeTariff{S("9,5"), S("1024"), QString()}));
    EXPECT_FALSE(Read("A.MVT").contains(S("FreiMB")));
}

TEST_F(TariffEditorTest, TheOverviewOpensOnTheRenamedTariff) {
    Write("Old.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    editor.Create();
    QString shown;
    // Takes the name handed to the overview. The rename has to be saved before this call, or the
    // overview would be given "Old", whose file is about to go.
    editor.showOverview = [&](const QString &name) { shown = name; };
    editor.SetEdtName(S("New"));
    editor.BtnTarifClick();
    EXPECT_EQ(shown, S("New"));
    EXPECT_EQ(editor.EdtName(), S("New"));
    EXPECT_EQ(editor.Lv().size(), 1);
    EXPECT_FALSE(folder.Exists(S("Old.MVT")));
}

TEST_F(TariffEditorTest, AnOpenerSelectsItsTariffOrTheFirst) {
    Write("A.MVT", "[Allgemein]\nBemerkung=a\n");
    Write("b.MVT", "[Allgemein]\nBemerkung=b\n");
    editor.Create();
    EXPECT_EQ(editor.CbxNames(), (QStringList{S("A"), S("b")}));
    // No entry is spelled "B", so the match falls to "b" regardless of case. Where both spellings
    // exist the exact one wins, as the CasePairs tests show. A name that matches nothing selects
    // the first entry, here "A".
    editor.Open(S("B"));
    EXPECT_EQ(editor.EdtBemerk(), S("b"));
    editor.Open(S("missing"));
    EXPECT_EQ(editor.EdtBemerk(), S("a"));
}

// The accented é is refused although it is a letter, so a general test for letters could not
// replace the accepted set.
TEST(TariffNameChars, OnlyTheAcceptedOnes) {
    for (QChar c : S("Az09 !$&()+ÄÖÜßäöü"))
        EXPECT_TRUE(IsTariffNameChar(c)) << int(c.unicode());
    for (QChar c : S("-.,;_/\\:*?é"))
        EXPECT_FALSE(IsTariffNameChar(c)) << int(c.unicode());
}

// A missing entry is reported ahead of wrong hours: the second case has both an empty price and
// the hours 5 to 5, and gets kEntryIncomplete. The end must be greater than the start, so 5 to 5
// is refused and 5 to 6 passes with an empty text. A price of "0" counts as entered.
TEST(RowDialogChecks, InTheirOrder) {
    EXPECT_EQ(CheckRowDialog(QString(), S("1"), 0, 24), kEntryIncomplete);
    EXPECT_EQ(CheckRowDialog(S("Day"), QString(), 5, 5), kEntryIncomplete);
    EXPECT_EQ(CheckRowDialog(S("Day"), S("1"), 5, 5), kToAfterFrom);
    EXPECT_EQ(CheckRowDialog(S("Day"), S("1"), 6, 5), kToAfterFrom);
    EXPECT_EQ(CheckRowDialog(S("Day"), S("0"), 5, 6), QString());
}

} // namespace

namespace {

// A typed name is written without blanks at its ends (the settings file trims the tariff names
// it keeps); a name read from a file stays as it is.
struct BlankNameRow {
    const char *name;
    const char *file;   // an existing tariff file; empty: "Add Tariff"
    const char *typed;  // into the name field; null: left as loaded
    QStringList files;  // afterwards
    const char *listed; // the tariff's entry in the list afterwards
    // Found by GoogleTest through argument lookup. Without it a failure would print the row as raw
    // bytes, pointers included, which tell a reader nothing.
    friend void PrintTo(const BlankNameRow &row, std::ostream *os) { *os << row.name; }
};

class BlankNames : public TariffEditorTest, public ::testing::WithParamInterface<BlankNameRow> {};

TEST_P(BlankNames, AreTrimmedWhenTyped) {
    const BlankNameRow &row = GetParam();
    if (*row.file) Write(row.file, "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    editor.Create();
    if (!*row.file) editor.BtnNewClick();
    // Null and blank differ here: null skips the setter, so the loaded "Day " counts as untouched
    // and keeps its blank, while "Day2 " is typed and loses it.
    if (row.typed) editor.SetEdtName(S(row.typed));
    editor.SetEdtBemerk(S("changed"));
    editor.BtnNewClick(); // leaves the tariff: it is written
    EXPECT_TRUE(dialogs.shown.empty());
    // The folder is compared as a whole, so a file left under the untrimmed or the old name fails
    // the test too.
    EXPECT_EQ(QDir(folder.Path()).entryList({S("*.MVT")}), row.files);
    // The list as read anew, with the added tariff; the name as written.
    QStringList listed{kNoName};
    if (*row.listed) listed.prepend(S(row.listed));
    EXPECT_EQ(editor.CbxNames(), listed);
    // value() gives an empty text for an index of -1, so a lost selection fails the comparison and
    // does not read outside the list.
    EXPECT_EQ(editor.CbxNames().value(editor.CbxNamesIndex()), kNoName);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlankNames,
    ::testing::Values(
        BlankNameRow{"trailing", "", "Night ", {S("Night.MVT")}, "Night"},
        BlankNameRow{"leading", "", "  Night", {S("Night.MVT")}, "Night"},
        BlankNameRow{"inside", "", "Night Plus", {S("Night Plus.MVT")}, "Night Plus"},
        // Nothing written, as for an empty name: the first "No name" stays unsaved in the list.
        BlankNameRow{"blanksOnlyWriteNothing", "", "   ", {}, "No name"},
        BlankNameRow{"renamedWithABlank", "Day.MVT", "Day2 ", {S("Day2.MVT")}, "Day2"},
        BlankNameRow{"fromAFileKept", "Day .MVT", nullptr, {S("Day .MVT")}, "Day "}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Two files whose names differ only in case: each tariff is shown and written as itself, and a
// pair with the same name (only the extensions differ) is listed once, with a word naming both.
struct CasePairRow {
    const char *name;
    // Both files must exist side by side, so these rows need a file system that tells upper from
    // lower case; elsewhere the second Write would replace the first file.
    const char *first, *second; // file names; the first holds row A, the second row B
    QStringList listed;
    const char *pick;      // the entry edited
    const char *shownRow;  // its first row
    const char *written;   // the file the edit goes to
    const char *untouched; // the file that stays as it was
    bool word;             // a message naming both files
    friend void PrintTo(const CasePairRow &row, std::ostream *os) { *os << row.name; }
};

class CasePairs : public TariffEditorTest, public ::testing::WithParamInterface<CasePairRow> {};

TEST_P(CasePairs, NeverShowOrWriteOneForTheOther) {
    const CasePairRow &row = GetParam();
    Write(row.first, "[Tarife]\n0=A;0;24;1;60;60;2\n");
    Write(row.second, "[Tarife]\n0=B;0;24;2;60;60;2\n");
    const QByteArray untouched = folder.Read(S(row.untouched));
    editor.Create();
    EXPECT_EQ(editor.CbxNames(), row.listed);
    // Create already loads a tariff and may have shown the message for the pair. Clearing makes
    // the count below cover the call to Open alone.
    dialogs.shown.clear();
    editor.Open(S(row.pick));
    EXPECT_EQ(editor.EdtName(), S(row.pick));
    ASSERT_EQ(editor.Lv().size(), 1);
    // The two files differ in their row, A or B, so the caption shows which file was really read.
    EXPECT_EQ(editor.Lv()[0].caption(), S(row.shownRow));
    if (row.word) {
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_EQ(dialogs.shown[0].kind, S("info"));
        // The message takes the tariff's name, both file names in the order of the row, and the
        // file that is in use, which is also the one the save below goes to.
        EXPECT_EQ(dialogs.Texts()[0],
                  kSameNameFiles.arg(S(row.pick), S(row.first) + S(", ") + S(row.second),
                                     S(row.written)));
    } else {
        EXPECT_TRUE(dialogs.shown.empty());
    }
    editor.SetEdtBemerk(S("edited"));
    EXPECT_TRUE(editor.FormClose());
    EXPECT_TRUE(Read(row.written).contains(S("Bemerkung=edited")));
    EXPECT_EQ(folder.Read(S(row.untouched)), untouched);
    // Still two files: the save went into the existing one and did not create a third spelling.
    EXPECT_EQ(QDir(folder.Path()).entryList({S("*.MVT"), S("*.mvt")}).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, CasePairs,
                         ::testing::Values(CasePairRow{"lowerOfThePair",
                                                       "Dup.MVT",
                                                       "dup.mvt",
                                                       {S("Dup"), S("dup")},
                                                       "dup",
                                                       "B",
                                                       "dup.mvt",
                                                       "Dup.MVT",
                                                       false},
                                           CasePairRow{"upperOfThePair",
                                                       "Dup.MVT",
                                                       "dup.mvt",
                                                       {S("Dup"), S("dup")},
                                                       "Dup",
                                                       "A",
                                                       "Dup.MVT",
                                                       "dup.mvt",
                                                       false},
                                           CasePairRow{"sameNameListedOnce",
                                                       "dup.MVT",
                                                       "dup.mvt",
                                                       {S("dup")},
                                                       "dup",
                                                       "A",
                                                       "dup.MVT",
                                                       "dup.mvt",
                                                       true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Covers the step from one of the pair to the other, where a comparison without regard to case
// would take "dup" for the tariff already shown and skip the save or the load.
TEST_F(TariffEditorTest, ChoosingTheOtherOfAPairShowsItsOwnRows) {
    Write("Dup.MVT", "[Tarife]\n0=A;0;24;1;60;60;2\n");
    Write("dup.mvt", "[Tarife]\n0=B;0;24;2;60;60;2\n");
    editor.Create();
    ASSERT_EQ(editor.SelectedName(), S("Dup"));
    editor.SetUdFrei(4);
    editor.CbxNamesChange(Index("dup")); // saves Dup, then shows dup
    EXPECT_EQ(editor.SelectedName(), S("dup"));
    EXPECT_EQ(editor.Lv().value(0).caption(), S("B"));
    EXPECT_EQ(catalogue.ReadTariffFile(S("Dup"))->freeMinutes, 4);
    // dup.mvt has no Freiminuten and reads as 0; a 4 here would mean that Dup's change went into
    // the wrong file.
    EXPECT_EQ(catalogue.ReadTariffFile(S("dup"))->freeMinutes, 0);
}

} // namespace

namespace {

// Each edit alone marks the tariff modified, so leaving it writes the edit.
struct SingleEditRow {
    const char *name;
    // Gets the scripted dialogs as well, because removing or editing a row needs an answer queued
    // before the click. As a plain function pointer it takes lambdas without captures.
    void (*edit)(TTariffEditor &, ScriptedDialogs &, ScriptedRowDialog &);
    QStringList rows; // section Tarife afterwards
    int freeMinutes;
    const char *oneOffCost;
};

class SingleEdits : public TariffEditorTest, public ::testing::WithParamInterface<SingleEditRow> {};

// Does one edit and leaves by choosing B. Rows, free minutes and cost are then all compared, so a
// row also fails when its edit disturbs a value it should not touch.
TEST_P(SingleEdits, AreWrittenWhenTheTariffIsLeft) {
    const SingleEditRow &row = GetParam();
    Write("A.MVT", "[Tarife]\n0=Day;9;18;12,5;90;90;0\n1=Night;18;24;6;90;90;2\n"
                   "[Allgemein]\nFreiminuten=5\nEinmalig=10\n");
    Write("B.MVT", "[Tarife]\n0=All;0;24;1;60;60;2\n");
    editor.Create();
    ASSERT_EQ(editor.SelectedName(), S("A"));
    row.edit(editor, dialogs, rows);
    EXPECT_TRUE(editor.modified());
    // This is the save under test: nothing else here writes A after the edit.
    editor.CbxNamesChange(Index("B"));
    EXPECT_EQ(editor.SelectedName(), S("B"));
    EXPECT_EQ(Rows("A"), row.rows);
    const auto a = catalogue.ReadTariffFile(S("A"));
    EXPECT_EQ(a->freeMinutes, row.freeMinutes);
    EXPECT_EQ(a->oneOffCost, S(row.oneOffCost));
}

// The rows as they were written at the start, for edits that leave them alone. The "12,5" also
// shows that saving did not round the price.
const QStringList kBothRows{S("0=Day;9;18;12,5;90;90;0"), S("1=Night;18;24;6;90;90;2")};

INSTANTIATE_TEST_SUITE_P(
    Table, SingleEdits,
    ::testing::Values(
        SingleEditRow{"removeRow",
                      [](TTariffEditor &e, ScriptedDialogs &d, ScriptedRowDialog &) {
                          e.SetLvSelected(0);
                          // Queued before the click, which asks for confirmation; without this Yes
                          // the row would stay.
                          d.confirmAnswers = {true};
                          // The rows are numbered anew on saving: Night was stored under key 1 and
                          // is expected under key 0.
                          e.BtnDeleteRowClick();
                      },
                      {S("0=Night;18;24;6;90;90;2")},
                      5,
                      "10"},
        SingleEditRow{
            "freeMinutes",
            [](TTariffEditor &e, ScriptedDialogs &, ScriptedRowDialog &) { e.SetUdFrei(7); },
            kBothRows, 7, "10"},
        SingleEditRow{
            "connectionCost",
            [](TTariffEditor &e, ScriptedDialogs &, ScriptedRowDialog &) { e.SetUdOnce(3); },
            kBothRows, 5, "3"},
        SingleEditRow{"rowDialogOk",
                      [](TTariffEditor &e, ScriptedDialogs &, ScriptedRowDialog &r) {
                          e.SetLvSelected(1);
                          // Raises Night's price from 6 to 7. Day, which was not opened, keeps its
                          // "12,5"; contrast the next row, where OK on Day turns it into 0.
                          r.answers.push_back([](TRowDialogValues v) {
                              v.price = 7;
                              return v;
                          });
                          e.BtnEditRowClick();
                      },
                      {S("0=Day;9;18;12,5;90;90;0"), S("1=Night;18;24;7;90;90;2")},
                      5,
                      "10"},
        // OK without a change still takes the dialog's values: 12,5 becomes its default 0.
        SingleEditRow{"rowDialogOkUnchanged",
                      [](TTariffEditor &e, ScriptedDialogs &, ScriptedRowDialog &r) {
                          e.SetLvSelected(0);
                          r.answers.push_back(ScriptedRowDialog::Ok());
                          e.BtnEditRowClick();
                      },
                      {S("0=Day;9;18;0;90;90;0"), S("1=Night;18;24;6;90;90;2")},
                      5,
                      "10"}),
    [](const auto &info) { return std::string(info.param.name); });

// Adding a tariff is also a way of leaving one: the remark must reach A.MVT before the fields are
// cleared for the new entry.
TEST_F(TariffEditorTest, AddTariffSavesThePendingChangesFirst) {
    Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    editor.Create();
    editor.SetEdtBemerk(S("pending"));
    editor.BtnNewClick();
    EXPECT_EQ(catalogue.ReadTariffFile(S("A"))->remarks, S("pending"));
    EXPECT_EQ(editor.EdtName(), kNoName);
    EXPECT_EQ(editor.CbxNames(), (QStringList{S("A"), kNoName}));
    EXPECT_TRUE(editor.Lv().isEmpty());
    // The new tariff comes from no file, so there is no loaded name, although the name field shows
    // kNoName.
    EXPECT_TRUE(editor.loadedName().isEmpty());
}

// Cancelling an edit keeps both the row and the unmodified state, so leaving the tariff afterwards
// has nothing to write.
TEST_F(TariffEditorTest, ARowDialogCancelledChangesNothing) {
    Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    editor.Create();
    editor.SetLvSelected(0);
    rows.answers.push_back(ScriptedRowDialog::Cancel());
    editor.BtnEditRowClick();
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(editor.Lv()[0].columns[3], S("12"));
}

} // namespace
