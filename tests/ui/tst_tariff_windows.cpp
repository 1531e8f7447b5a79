/*
 * Drives the tariff editor, the row dialog and the overview through their widgets and checks the
 * result in the widgets, in the scripted dialogs and in the tariff files. A test first writes its
 * files into the fixture's temporary folder and sets up the context, then builds the window, which
 * reads both. Edits reach the file when the editor closes, so file checks come after that. The
 * scripted dialogs answer questions without opening a box, whereas windows that block in a modal
 * loop are handled by a timer set up before they open. The chart tests compare single pixels at
 * places worked out from hours and fees.
 */
#include "platform/RegionalFormats.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedRowDialog.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"
#include "tariffs/ui/FrmEditRow.h"
#include "tariffs/ui/FrmEditor.h"
#include "tariffs/ui/FrmTarif.h"
#include "tariffs/ui/TariffChartWidget.h"
#include "tariffs/ui/TariffWindowsUi.h"

#include "ui_FrmEditRow.h"
#include "ui_FrmEditor.h"
#include "ui_FrmTarif.h"

#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace morvane;
using namespace morvane::test;

// The tariff editor, its row dialog and the overview, offscreen.
class TstTariffWindows : public QObject {
    Q_OBJECT

    struct Fixture {
        // Comes before the catalogue because members are initialised in the order of declaration
        // and the catalogue takes its path from this folder.
        TempFolder folder;
        TTariffCatalogue catalogue{TProgramFolder(folder.Path(), QStringLiteral("morvane"))};
        ScriptedDialogs dialogs;
        FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))}; // a Monday
        TFormatSettings formats = TFormatSettings::EnUs();
        int chartView = 1;
        TTariffWindowContext context;
        // The context holds plain pointers to the members and lambdas that capture this. So the
        // fixture has to outlive each window built from it, and it must not be copied or moved: a
        // copied context would still point into the old fixture.
        Fixture() {
            context.catalogue = &catalogue;
            context.dialogs = &dialogs;
            context.clock = &clock;
            context.formats = &formats;
            context.chartView = [this] { return chartView; };
            context.setChartView = [this](int v) { chartView = v; };
        }
        // Tests write their text with bare \n and the file gets \r\n. Text that already has \r\n
        // would end up with \r\r\n, so such content goes directly through folder.Write.
        void Write(const char *file, const char *text) {
            folder.Write(QString::fromUtf8(file), QByteArray(text).replace("\n", "\r\n"));
        }
    };

    // A failed check in here marks the test as failed but returns only from this helper; the
    // calling test goes on with its next line. The first check keeps a null spin box from being
    // used below it.
    static void Range(QSpinBox *spin, int min, int max) {
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), min);
        QCOMPARE(spin->maximum(), max);
        QVERIFY(!spin->wrapping());
    }

    // Runs check on the next modal window of type W once it shows, then closes it.
    template <typename W> static void WhenShown(const std::function<void(W *)> &check) {
        // On the heap, because this function returns before the window opens and the timer has to
        // wait on past that. For the same reason check is copied into the slot; whatever check
        // itself captured by reference must still exist when the window shows.
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, check] {
            // A modal window of another type gives null here, so the timer goes on waiting for the
            // right one.
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!w) return;
            // Stopped before check runs, because check may open a further modal window, whose loop
            // would let this timer fire again. deleteLater keeps the timer and the slot's captures
            // in place until the slot has returned. The window is closed from within check, which
            // ends the modal loop it runs in.
            poll->stop();
            poll->deleteLater();
            check(w);
        });
        poll->start();
    }

  private Q_SLOTS:
    void editorControlsAndLimits() {
        // No tariff file is written here, so the editor starts with its default name and the
        // limits seen are those of an empty folder.
        Fixture f;
        TFrmEditor editor(f.context);
        auto &ui = editor.ui();
        QCOMPARE(editor.windowTitle(), QStringLiteral("Tariff editor"));
        QCOMPARE(editor.minimumSize(), QSize(490, 412));
        QCOMPARE(editor.size(), QSize(578, 523));
        Range(ui.EdtFrei, 0, 100);
        Range(ui.EdtEinmalig, 0, 1000);
        QCOMPARE(ui.EdtName->text(), QStringLiteral("No Name"));
        QCOMPARE(ui.CbxNames->maxVisibleItems(), 15);
        QCOMPARE(ui.BtnClose->toolTip(), QStringLiteral("Close"));
        QCOMPARE(ui.BtnNew->toolTip(), QStringLiteral("Add Tariff"));
        QCOMPARE(ui.BtnDel->toolTip(), QStringLiteral("Remove Tariff"));
        QCOMPARE(ui.BtnTarif->toolTip(), QStringLiteral("Tariff Overview"));
        QCOMPARE(ui.BtnInsertRow->toolTip(), QStringLiteral("Add Row"));
        QCOMPARE(ui.BtnDeleteRow->toolTip(), QStringLiteral("Remove row"));
        QCOMPARE(ui.BtnEditRow->toolTip(), QStringLiteral("EditRow"));
        QCOMPARE(ui.EdtEinmalig->toolTip(), QStringLiteral("Cents resp. 1/100 currency units"));
        QCOMPARE(ui.LblOnce->text(), QStringLiteral("Cents (1/100 Currency Unit)"));
        const QStringList captions{QStringLiteral("Tariff"),    QStringLiteral("From"),
                                   QStringLiteral("To"),        QStringLiteral("Cents"),
                                   QStringLiteral("Per x Sec"), QStringLiteral("Unit Cycle"),
                                   QStringLiteral("Days")};
        QCOMPARE(ui.Lv->columnCount(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(ui.Lv->headerItem()->text(i), captions[i]);
        QCOMPARE(ui.Lv->columnWidth(0), 170);
        QCOMPARE(ui.Lv->columnWidth(4), 70);
        QCOMPARE(ui.Lv->columnWidth(5), 80);
        QVERIFY(!ui.Lv->header()->sectionsClickable());
        QCOMPARE(ui.Lv->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!ui.BtnTarif->isEnabled()); // no overview hook here
    }

    // The Budget group as a user fills it: by the keyboard, moving on with Tab.
    void editorBudgetGroupWritesTheBudget() {
        Fixture f;
        // Geldlimit is the only budget key in the file. The other fields must therefore show their
        // defaults: cycle day 1, no data cap, alerts at 80, 90 and 100, and no tick in the check
        // box.
        f.Write("Isp.MVT", "[Tarife]\n0=Day;0;24;9;60;60;2\n[Budget]\nGeldlimit=12,5\n");
        TFrmEditor editor(f.context);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        auto &ui = editor.ui();
        QCOMPARE(ui.GrpBudget->title(), QStringLiteral("Budget"));
        Range(ui.EdtZyklustag, 0, 28);
        QCOMPARE(ui.EdtZyklustag->value(), 1);
        QCOMPARE(ui.EdtGeldlimit->value(), 12.5);
        QCOMPARE(ui.EdtDatenlimit->text(), QStringLiteral("None"));
        QCOMPARE(ui.EdtWarnstufen->text(), QStringLiteral("80;90;100"));
        QVERIFY(!ui.ChkAuflegen->isChecked());
        // The group follows the row list, so the fields before keep their places in the order.
        ui.EdtEinmalig->setFocus(Qt::TabFocusReason);
        // Sent to whichever widget has the focus rather than to a named one, so the chain of
        // checks follows the real tab order and breaks at the first widget out of place.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.Lv);
        // The data volume group stands between them.
        for (QWidget *volumeField :
             {static_cast<QWidget *>(ui.EdtPreisMB), static_cast<QWidget *>(ui.EdtTaktKB),
              static_cast<QWidget *>(ui.EdtFreiMB)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), volumeField);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.EdtZyklustag);
        // Selects the present value, so that the typed digits replace it instead of joining it.
        QTest::keyClick(ui.EdtZyklustag, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ui.EdtZyklustag, QStringLiteral("15"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.EdtGeldlimit);
        QTest::keyClick(ui.EdtGeldlimit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ui.EdtGeldlimit, QStringLiteral("30"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.EdtDatenlimit);
        QTest::keyClick(ui.EdtDatenlimit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ui.EdtDatenlimit, QStringLiteral("5000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.EdtWarnstufen);
        // Typing at the end leaves 80;90;100;95 in the field, as the x is refused. The file
        // checked below has 80;90;95;100, so the steps are sorted on the way.
        QTest::keyClick(ui.EdtWarnstufen, Qt::Key_End);
        QTest::keyClicks(ui.EdtWarnstufen, QStringLiteral("x;95")); // x is not taken
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.ChkAuflegen);
        QTest::keyClick(ui.ChkAuflegen, Qt::Key_Space);
        QVERIFY(ui.ChkAuflegen->isChecked());
        editor.close();
        // The keys come out in a fixed order, and the amount typed as 30 is written as 30,00: with
        // a decimal comma, although the fixture's formats are the US ones.
        const QByteArray file = f.folder.Read(QStringLiteral("Isp.MVT"));
        QVERIFY2(file.contains("[Budget]\r\nZyklustag=15\r\nGeldlimit=30,00\r\n"
                               "Datenlimit=5000\r\nWarnstufen=80;90;95;100\r\nAuflegen=1\r\n"),
                 file.constData());
    }

    void editorNameFieldDropsWhatANameCannotHold() {
        Fixture f;
        TFrmEditor editor(f.context);
        QLineEdit *name = editor.ui().EdtName;
        name->clear();
        // Of these characters the hyphen, dot, semicolon, underscore and comma are dropped one by
        // one as they are typed; the space, the brackets, the umlaut and the plus stay.
        QTest::keyClicks(name, QString::fromUtf8("a-b.c;d_e,f (Ä)+"));
        QCOMPARE(name->text(), QString::fromUtf8("abcdef (Ä)+"));
        // The filtered text has to reach the logic behind the window too, and to mark the tariff
        // as changed.
        QCOMPARE(editor.Editor().EdtName(), name->text());
        QVERIFY(editor.Editor().modified());
    }

    // Only what is typed or pasted is filtered: a name from a file is shown and kept as it is,
    // so editing elsewhere never renames its file.
    void editorNameFromAFileStaysAsItIs_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("file"); // the tariff's file after closing
        QTest::newRow("untouched") << QString() << QString() << QStringLiteral("Net-Plus")
                                   << QStringLiteral("Net-Plus.MVT");
        // Of the typed -2. only the 2 gets in, while the hyphen that came with the file's name
        // stays. A changed name also changes the file name.
        QTest::newRow("typedAtTheEnd")
            << QStringLiteral("-2.") << QString() << QStringLiteral("Net-Plus2")
            << QStringLiteral("Net-Plus2.MVT");
        // Pasting goes through the same filter: the semicolon, hyphen and dot go, the leading
        // space stays.
        QTest::newRow("pasted") << QString() << QStringLiteral(" a;b-c.d")
                                << QStringLiteral("Net-Plus abcd")
                                << QStringLiteral("Net-Plus abcd.MVT");
    }
    void editorNameFromAFileStaysAsItIs() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, file);
        Fixture f;
        f.Write("Net-Plus.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
        TFrmEditor editor(f.context);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QLineEdit *name = editor.ui().EdtName;
        QCOMPARE(name->text(), QStringLiteral("Net-Plus"));
        name->setFocus(Qt::TabFocusReason);
        // A line edit selects its whole text when it gets the focus by Tab. End drops that
        // selection, so typing adds to the name instead of replacing it.
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, typed);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(name->text(), shown);
        // A change elsewhere, so there is something to write.
        editor.ui().EdtBemerk->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(editor.ui().EdtBemerk, QStringLiteral("x"));
        editor.close();
        QVERIFY(!editor.isVisible());
        const QStringList files = QDir(f.folder.Path()).entryList({QStringLiteral("*.MVT")});
        // Comparing the whole list also proves that a renamed tariff leaves no file under its old
        // name.
        QCOMPARE(files, QStringList{file});
    }

    // Esc on a tariff that cannot be written: the message, then the question; No keeps the
    // window, Yes closes it without writing.
    void editorWithAnUnwritableTariffClosesOnlyWhenTheUserLetsTheChangesGo() {
        Fixture f;
        f.Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
        const QByteArray before = f.folder.Read(QStringLiteral("A.MVT"));
        // Only reading is left, so the save tried on closing fails. The bytes read just before are
        // compared at the end.
        QFile::setPermissions(f.folder.File(QStringLiteral("A.MVT")), QFileDevice::ReadOwner);
        TFrmEditor editor(f.context);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QLineEdit *remark = editor.ui().EdtBemerk;
        remark->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(remark, QStringLiteral("edited"));
        // The answers to the two questions in order: No for the first Esc, Yes for the second.
        f.dialogs.confirmAnswers = {false, true};
        QTest::keyClick(remark, Qt::Key_Escape);
        QVERIFY(editor.isVisible());
        QCOMPARE(remark->text(), QStringLiteral("edited"));
        QTest::keyClick(remark, Qt::Key_Escape);
        QVERIFY(!editor.isVisible());
        // Each Esc gives two texts, the message about the failed save and then the question, which
        // makes four.
        QCOMPARE(f.dialogs.Texts().size(), 4);
        QCOMPARE(f.dialogs.Texts().last(), kDiscardChanges);
        QCOMPARE(f.folder.Read(QStringLiteral("A.MVT")), before);
    }

    // The volume group shows the keys as they stand, takes only what the file can hold, and the
    // typed values are written when the window closes.
    void editorVolumeGroupEditsTheVolumeKeys() {
        Fixture f;
        // TaktKB and FreiMB are left out, so their fields start empty instead of showing a made-up
        // value.
        f.Write("M.MVT", "[Allgemein]\nPreisMB=9,5\n[Tarife]\n0=All;0;24;0;60;1;2\n");
        TFrmEditor editor(f.context);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        auto &ui = editor.ui();
        QCOMPARE(ui.EdtPreisMB->text(), QStringLiteral("9,5"));
        QVERIFY(ui.EdtTaktKB->text().isEmpty());
        QCOMPARE(ui.LblTaktKB->buddy(), ui.EdtTaktKB);

        ui.EdtTaktKB->setFocus();
        // The 0 is refused as a first digit and the x as no digit at all, which leaves 1024.
        QTest::keyClicks(ui.EdtTaktKB, QStringLiteral("0x1024"));
        QCOMPARE(ui.EdtTaktKB->text(), QStringLiteral("1024")); // a step starts at 1
        QTest::keyClick(ui.EdtTaktKB, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.EdtFreiMB);
        // The comma is not taken, so 50,5 becomes 505: this field holds whole numbers, unlike the
        // price above.
        QTest::keyClicks(ui.EdtFreiMB, QStringLiteral("50,5"));
        QCOMPARE(ui.EdtFreiMB->text(), QStringLiteral("505"));
        editor.close();
        // Read back through the catalogue instead of as bytes. The values are texts, so the price
        // must return as 9,5, exactly as it stood in the file.
        const auto read = f.catalogue.ReadTariffFile(QStringLiteral("M"));
        QVERIFY(read.ok());
        QCOMPARE(read->volume, (TVolumeTariff{QStringLiteral("9,5"), QStringLiteral("1024"),
                                              QStringLiteral("505")}));
    }

    void editorShowsTheRowsAndTheListKeysAct() {
        Fixture f;
        // The last number of a row picks its days: 0 is shown as Mo-Fr, and the 7 of the second
        // row as a blank. The 12,5 must keep its decimal part in the list.
        f.Write("T.MVT", "[Tarife]\n0=Day;9;18;12,5;90;90;0\n1=Odd;0;9;1;60;60;7\n");
        ScriptedRowDialog rows;
        TFrmEditor editor(f.context, &rows);
        QTreeWidget *lv = editor.ui().Lv;
        QCOMPARE(lv->topLevelItemCount(), 2);
        QCOMPARE(lv->topLevelItem(0)->text(3), QStringLiteral("12,5"));
        QCOMPARE(lv->topLevelItem(0)->text(6), QStringLiteral("Mo-Fr"));
        QCOMPARE(lv->topLevelItem(1)->text(6), QStringLiteral(" "));

        lv->setFocus();
        // Choosing a row in the widget has to move the selection in the logic as well, since the
        // keys below act on that row.
        lv->setCurrentItem(lv->topLevelItem(1));
        QCOMPARE(editor.Editor().LvSelected(), 1);
        // Held modifiers leave the keys to the list.
        QTest::keyClick(lv, Qt::Key_Delete, Qt::ShiftModifier);
        QTest::keyClick(lv, Qt::Key_Insert, Qt::ControlModifier);
        QVERIFY(f.dialogs.shown.empty());
        QVERIFY(rows.opened.empty());

        // One Yes for the one question that plain Delete asks.
        f.dialogs.confirmAnswers = {true};
        QTest::keyClick(lv, Qt::Key_Delete);
        QCOMPARE(f.dialogs.Texts(), QStringList{kDeleteRow});
        QCOMPARE(lv->topLevelItemCount(), 1);

        // Stands in for the user: it gets the values the row dialog was opened with and gives back
        // the changed ones, as OK would.
        rows.answers.push_back([](TRowDialogValues v) {
            v.name = QStringLiteral("Night");
            v.from = 18;
            return v;
        });
        QTest::keyClick(lv, Qt::Key_Insert);
        QCOMPARE(rows.opened.size(), size_t(1));
        QCOMPARE(lv->topLevelItemCount(), 2);
        QCOMPARE(lv->topLevelItem(1)->text(0), QStringLiteral("Night"));
        // The new row becomes the current one, which the Return below relies on.
        QCOMPARE(lv->currentItem(), lv->topLevelItem(1));

        QTest::keyClick(lv, Qt::Key_Return); // edits the selected row
        QCOMPARE(rows.opened.size(), size_t(2));
        // Starting at 18 shows two things at once: the new row was stored with the changed value,
        // and Return opened that row and not the first.
        QCOMPARE(rows.opened[1].from, 18);
    }

    void editorKeepsItsSizeInTheSettingsFile() {
        Fixture f;
        const QString ini = f.folder.File(QStringLiteral("morvane.INI"));
        f.context.settingsFile = ini;
        bool logAvailable = true;
        // Asked through a reference, so changing the variable further down changes the answer for
        // the second editor.
        f.context.keepWindowSize = [&] { return logAvailable; };
        // Gives a width but no height, and only the first column: whatever is missing falls back
        // to its default, here the height of 523.
        f.Write("morvane.INI", "[Fenster]\nEditor_Width=600\nEditor_Row0=120\n");
        {
            // The block ends the first editor before the file is read and the second one is built.
            TFrmEditor editor(f.context);
            QCOMPARE(editor.size(), QSize(600, 523));
            QCOMPARE(editor.ui().Lv->columnWidth(0), 120);
            editor.resize(640, 540);
            // Called directly, without showing the window; this is where the size gets written.
            QVERIFY(editor.FormClose());
        }
        const QString text = QString::fromLatin1(f.folder.Read(QStringLiteral("morvane.INI")));
        QVERIFY(text.contains(QStringLiteral("Editor_Width=640")));
        QVERIFY(text.contains(QStringLiteral("Editor_Height=540")));
        // Column 6 was not in the file before, so the widths are saved even for columns nobody
        // changed.
        QVERIFY(text.contains(QStringLiteral("Editor_Row6=50")));

        // With the hook answering false, the saved 640 by 540 is passed over and the built-in size
        // is used.
        logAvailable = false;
        TFrmEditor editor(f.context);
        QCOMPARE(editor.size(), QSize(578, 523));
    }

    void rowDialogRangesFilterAndMessages() {
        ScriptedDialogs dialogs;
        TFrmEditRow dialog(dialogs);
        auto &ui = dialog.ui();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Tariff"));
        Range(ui.EdtVon, 0, 23);
        Range(ui.EdtBis, 1, 24);
        Range(ui.EdtPreis, 0, 999);
        Range(ui.EdtPro, 1, 999);
        Range(ui.EdtZyklus, 1, 999);
        QVERIFY(ui.BtnOK->isDefault());

        // The values stand in the order of a row in the file: name, from, to, price, seconds,
        // cycle, days and unit steps. The missing day leaves the three radio buttons unchecked,
        // and the 0 seconds are raised to the spin box's minimum.
        dialog.SetValues({QString(), 0, 24, 0, 0, 0, std::nullopt, QString()});
        QCOMPARE(ui.EdtPro->value(), 1); // the file needs at least one second
        QVERIFY(!ui.RadWT->isChecked() && !ui.RadWE->isChecked() && !ui.RadTaeglich->isChecked());

        // The semicolon parts the fields of a row in the file, so one inside the name would shift
        // the fields after it.
        QTest::keyClicks(ui.EdtName, QStringLiteral("Day;time"));
        QCOMPARE(ui.EdtName->text(), QStringLiteral("Daytime"));

        ui.EdtName->clear();
        // First try: with an empty name, OK only reports the entry as incomplete.
        dialog.BtnOKClick();
        ui.EdtName->setText(QStringLiteral("Day"));
        ui.EdtVon->setValue(9);
        // Second try: from 9 to 9 is refused too, so the end has to lie after the start and not
        // merely be equal to it.
        ui.EdtBis->setValue(9);
        dialog.BtnOKClick();
        QCOMPARE(f_texts(dialogs), (QStringList{kEntryIncomplete, kToAfterFrom}));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        ui.EdtBis->setValue(18);
        ui.EdtPreis->setFocus();
        ui.EdtPreis->selectAll();
        QTest::keyClick(ui.EdtPreis, Qt::Key_Backspace);
        // An emptied spin box still returns a number from value(), so OK has to look at the text
        // to notice that the price is missing.
        QCOMPARE(ui.EdtPreis->cleanText(), QString());
        dialog.BtnOKClick();
        QCOMPARE(dialogs.Texts().last(), kEntryIncomplete);
        ui.EdtPreis->setValue(12);
        dialog.BtnOKClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const TRowDialogValues v = dialog.Values();
        QCOMPARE(v.from, 9);
        QCOMPARE(v.to, 18);
        QCOMPARE(v.price, 12);
        QVERIFY(!v.day.has_value()); // the editor makes it "Daily"
    }

    void rowDialogEditsTheUnitSteps() {
        ScriptedDialogs dialogs;
        TFrmEditRow dialog(dialogs);
        auto &ui = dialog.ui();
        // The steps 600;9 lack their second half, so OK has to refuse them with a message of its
        // own and leave the dialog unaccepted.
        dialog.SetValues({QStringLiteral("Mobile"), 0, 24, 9, 60, 60, 2, QStringLiteral("600;9")});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(ui.LblStufen->buddy(), ui.EdtStufen);
        QCOMPARE(ui.EdtStufen->text(), QStringLiteral("600;9"));
        dialog.BtnOKClick();
        QCOMPARE(dialogs.Texts().size(), 1);
        QVERIFY(dialogs.Texts().last().startsWith(QStringLiteral("Unit steps:")));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The focus arrives only in an active window, and not always at once, which is why the
        // checks on it are retried.
        ui.EdtZyklus->setFocus();
        QTRY_VERIFY(ui.EdtZyklus->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY2(ui.EdtStufen->hasFocus(),
                     qPrintable(QApplication::focusWidget()
                                    ? QApplication::focusWidget()->objectName()
                                    : QStringLiteral("no focus")));
        ui.EdtStufen->selectAll();
        // The blank at the end is typed on purpose: Values() must return the steps without it.
        QTest::keyClicks(ui.EdtStufen, QStringLiteral("600;9;60;30 "));
        // Return on the dialog presses its default button, which is OK.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Values().steps, QStringLiteral("600;9;60;30"));
    }

    // A name longer than the field from a file comes back whole from OK unless it was edited.
    void rowDialogKeepsALongNameUnlessEdited_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("length");
        // The field holds 200 characters, so a name of 230 is shown cut. If nobody edits it, OK
        // must return the whole name and not the shown part, or opening a row and confirming it
        // would shorten the name. After an edit the text of the field counts.
        QTest::newRow("untouched") << QString() << 230;
        QTest::newRow("edited") << QStringLiteral("x") << 200;
    }
    void rowDialogKeepsALongNameUnlessEdited() {
        QFETCH(QString, typed);
        QFETCH(int, length);
        ScriptedDialogs dialogs;
        TFrmEditRow dialog(dialogs);
        const QString name = QString(230, QLatin1Char('n'));
        dialog.SetValues({name, 9, 18, 12, 90, 90, 0, QString()});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *edit = dialog.ui().EdtName;
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_End);
        if (!typed.isEmpty()) {
            // The field is full, so it would refuse the x; removing one character makes room, 200
            // - 1 + 1 = 200.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, typed);
        }
        QTest::keyClick(edit, Qt::Key_Return); // OK
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString out = dialog.Values().name;
        QCOMPARE(out.size(), length);
        if (typed.isEmpty()) QCOMPARE(out, name);
    }

    void overviewControls() {
        Fixture f;
        // Set before the window is built, because the constructor takes the starting view from the
        // context.
        f.chartView = 2;
        TFrmTarif overview(f.context);
        auto &ui = overview.ui();
        QCOMPARE(overview.windowTitle(), QStringLiteral("Tariff overview"));
        QCOMPARE(ui.RadTarif->title(), QStringLiteral("Day"));
        QCOMPARE(ui.RadDarstellung->title(), QStringLiteral("View"));
        QVERIFY(ui.RadDarstellung2->isChecked());
        QVERIFY(ui.RadTarif0->isChecked());
        QCOMPARE(ui.BtnEditor->toolTip(), QStringLiteral("Tariff editor"));
        QVERIFY(!ui.BtnEditor->isEnabled());
        overview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&overview));
        // 480 pixels for 24 hours make 20 pixels an hour; the chart tests below place their points
        // by this.
        QCOMPARE(ui.PBox->BarArea().size(), QSize(480, 194));
        ui.RadDarstellung0->click();
        // The choice goes back through the context's setChartView, and so lands in the fixture.
        overview.StoreView();
        QCOMPARE(f.chartView, 0);
    }

    void chartPixels() {
        Fixture f;
        // At 20 pixels an hour Day runs from x 180 to 360 and Night from 360 to 480. Night costs 6
        // against 12 for the same 90 seconds, so its bar has half the height: 194 / 2 = 97.
        f.Write("T.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n1=Night;18;24;6;90;90;2\n"
                         "[Allgemein]\nBemerkung=Evenings are cheap\n");
        TFrmTarif overview(f.context);
        QCOMPARE(overview.ui().LblBemerk->text(), QStringLiteral("Evenings are cheap"));
        TTariffChartWidget *box = overview.ui().PBox;
        const QImage image = box->grab().toImage();
        // Background and text colours are taken from the widget's own palette, so the checks hold
        // under whatever theme the test runs.
        const QColor base = box->palette().color(QPalette::Base);
        const QColor text = box->palette().color(QPalette::Text);
        auto at = [&](int x, int y) { return image.pixelColor(x, y); };
        // Day spans 9 to 18 at full height, Night 18 to 24 at half height (top 97).
        QCOMPARE(at(200, 190), QColor(Qt::blue));
        QCOMPARE(at(200, 25), QColor(Qt::blue));
        // One pixel above the top of the Night bar, so a bar drawn slightly too high is noticed.
        QCOMPARE(at(400, 96), base);
        QCOMPARE(at(400, 120), QColor(Qt::blue));
        QCOMPARE(at(100, 100), base); // before 9:00
        // 14:00 is at x 280: the line runs through the Day bar; its label starts right of it.
        QCOMPARE(at(280, 180), text);
        QCOMPARE(at(282, 36), QColor(Qt::yellow));
    }

    // A bar of a negative fee lies below the box: nothing of it is drawn, however far it is.
    void chartDrawsNothingOfABarBelowTheBox_data() {
        QTest::addColumn<QByteArray>("negative");
        QTest::newRow("modest") << QByteArray("Neg;0;12;-12;90;90;0");
        // Measured against Day's 12 per 90 seconds, this fee gives a bar of about -15 million
        // million pixels, far outside a 32-bit int. It must not wrap round to a place inside the
        // box.
        QTest::newRow("extreme") << QByteArray("Neg;0;12;-10000000000;1;90;0");
    }
    void chartDrawsNothingOfABarBelowTheBox() {
        QFETCH(QByteArray, negative);
        Fixture f;
        // Written without the fixture's helper, as the row comes in as a byte array and the line
        // ends are already \r\n.
        f.folder.Write(QStringLiteral("T.MVT"),
                       "[Tarife]\r\n0=" + negative + "\r\n1=Day;12;24;12;90;90;0\r\n");
        TFrmTarif overview(f.context);
        TTariffChartWidget *box = overview.ui().PBox;
        const QImage image = box->grab().toImage();
        const QColor base = box->palette().color(QPalette::Base);
        // x 100 is 5:00, inside the negative row's hours; the heights reach from the top of the
        // box to its last line.
        for (int y : {0, 100, 190, 193})
            QCOMPARE(image.pixelColor(100, y), base);
        // The row with a normal fee must still be drawn down to the last line, so the negative one
        // has not upset the scale.
        QCOMPARE(image.pixelColor(400, 193), QColor(Qt::blue));
    }

    void chartFollowsADarkPalette() {
        Fixture f;
        f.Write("T.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
        TFrmTarif overview(f.context);
        TTariffChartWidget *box = overview.ui().PBox;
        QPalette dark = box->palette();
        // Only the chart gets the changed palette, not its window, so the widget must paint from
        // its own.
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        box->setPalette(dark);
        const QImage image = box->grab().toImage();
        // x 100 is 5:00, before the bar begins, so the plain background shows.
        QCOMPARE(image.pixelColor(100, 100), QColor(30, 30, 30));
        // The time line (14:00, x 280) stays visible on the dark background and on the bar.
        QCOMPARE(image.pixelColor(280, 150), QColor(230, 230, 230));
        // The bar is lighter than on a light theme, so it stands out from the background.
        QVERIFY(image.pixelColor(200, 150).lightness() > QColor(Qt::blue).lightness());
    }

    void theEditorOpensTheOverviewWithoutItsEditorButton() {
        Fixture f;
        f.Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
        // Both start as the opposite of what is expected, so the test fails if the overview never
        // opens.
        bool overviewSeen = false;
        bool editorButtonEnabled = true;
        // Set up before ShowTariffEditor, which blocks until the editor closes. The overview's
        // check is set up inside this one for the same reason: the click on the button blocks
        // until the overview closes. The windows then end from the inside out, overview first.
        WhenShown<TFrmEditor>([&](TFrmEditor *editor) {
            // Enabled here, unlike in an editor built directly from the context: ShowTariffEditor
            // provides the way to the overview.
            QVERIFY(editor->ui().BtnTarif->isEnabled());
            WhenShown<TFrmTarif>([&](TFrmTarif *overview) {
                overviewSeen = true;
                editorButtonEnabled = overview->ui().BtnEditor->isEnabled();
                // The overview must open on the tariff that the editor is showing.
                QCOMPARE(overview->Overview().SelectedName(), QStringLiteral("A"));
                overview->close();
            });
            editor->ui().BtnTarif->click();
            editor->close();
        });
        const QString last = ShowTariffEditor(f.context, std::nullopt);
        QVERIFY(overviewSeen);
        QVERIFY(!editorButtonEnabled);
        // The name of the tariff last shown comes back to the caller.
        QCOMPARE(last, QStringLiteral("A"));
    }

  private:
    static QStringList f_texts(const ScriptedDialogs &d) { return d.Texts(); }
};

QTEST_MAIN(TstTariffWindows)
#include "tst_tariff_windows.moc"
