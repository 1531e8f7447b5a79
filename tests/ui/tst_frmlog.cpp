/*
 * Drives the log viewer as a user would, on a real log file in a temporary folder, with the host,
 * clock, dialogs and process launcher replaced by test doubles. Each test writes its log through
 * Open(), which builds the window and waits for the load that runs after the constructor, then
 * uses clicks and keys and looks at the table, the summary fields, the clipboard and the files.
 * init() gives each test and each data row a new folder, and cleanup() destroys the window first.
 * The printing tests turn the PDF back into text with pdftotext and are skipped without it.
 */
#include "DesktopChecks.h"
#include "log/LogTableModel.h"
#include "log/ui/FrmLog.h"
#include "log/ui/FrmNewFile.h"
#include "log/ui/LogPrinter.h"
#include "platform/ProgramFolder.h"
#include "support/FakeClock.h"
#include "support/FakeLogViewerHost.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <QClipboard>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace morvane;

namespace {
const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";
// One session of 3720 seconds, the 1:02:00 between its two times. The leading 2 is the weekday,
// shown as Mon. There is no line end here; the tests add "\r\n" themselves.
const QByteArray kExample =
    "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"";
QStringList Texts(std::initializer_list<const char *> texts) {
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}
} // namespace

class TstFrmLog : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> dir;
    std::unique_ptr<TProgramFolder> folder;
    TFormatSettings formats = TFormatSettings::EnUs();
    test::FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))};
    test::ScriptedDialogs dialogs;
    test::FakeLogViewerHost host;
    test::RecordingProcessLauncher launcher;
    // Declared last and so destroyed first, before the folder, formats and doubles it was
    // constructed with.
    std::unique_ptr<TFrmLog> window;

    // The file has to be there before the window is made, since the window reads it by itself.
    void Open(const QByteArray &log) {
        dir->Write(QStringLiteral("morvane.mvl"), log);
        window = std::make_unique<TFrmLog>(host, *folder, formats, clock, dialogs, launcher);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The posted load.
        QTRY_COMPARE(window->Model()->rowCount(), window->Viewer().viewedLog().Count());
        // Lets whatever the load has queued run too, before a test looks at the selection or the
        // summary.
        QCoreApplication::processEvents();
    }
    // -layout keeps the columns side by side and "-" sends the text to standard output, with a
    // form feed after each page. The result is empty when the tool does not start or takes longer
    // than 30 seconds.
    QString PdfText(const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000)) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

  private Q_SLOTS:
    void init() {
        dir = std::make_unique<test::TempFolder>();
        folder = std::make_unique<TProgramFolder>(dir->Path(), QStringLiteral("morvane"));
        // The doubles are members and outlive a single test, so what the last one left in the host
        // and in the list of shown dialogs is cleared here.
        host = {};
        host.logFile = dir->File(QStringLiteral("morvane.mvl"));
        host.settingsFile = dir->File(QStringLiteral("morvane.INI"));
        host.logFileNames = {QStringLiteral("morvane")};
        dialogs.shown.clear();
    }
    // Runs after a failed test as well, so that no window is left over when init() replaces the
    // folder beneath it.
    void cleanup() { window.reset(); }

    // With a companion file of volumes the list has two columns more and the summary two lines,
    // which fit the window; without one they are not there.
    void volumesShowWithTheirCompanionOnly() {
        const QStringList names = Texts({"LblReceived", "EdtReceived", "LblSent", "EdtSent",
                                         "LblDVolume", "EdtDReceived", "EdtDSent"});
        Open(kHeader + "\r\n" + kExample + "\r\n");
        QCOMPARE(window->Model()->columnCount(), 10);
        // isHidden() is true only for a widget hidden itself, so this does not pass merely because
        // a parent is not shown.
        for (const QString &name : names)
            QVERIFY2(window->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
        // The first window goes before the companion is written and the log is opened a second
        // time.
        window.reset();

        // Same base name as the log, and the row repeats the date and both times of kExample. In
        // units of 1048576 bytes, 13002342 is 12.4 MB and 1048576 is 1.0 MB.
        dir->Write(QStringLiteral("morvane.mvv"),
                   "Date,LogIn,LogOut,Received,Sent\r\n21-DEC-2026,14:00:00,15:02:00,13002342,"
                   "1048576\r\n");
        Open(kHeader + "\r\n" + kExample + "\r\n");
        QCOMPARE(window->Model()->columnCount(), 12);
        // Index 10 is the first of the two added columns, after the ten of the log itself.
        QCOMPARE(window->Model()->data(window->Model()->index(0, 10), Qt::DisplayRole).toString(),
                 QStringLiteral("12.4 MB"));
        for (const QString &name : names)
            QVERIFY2(window->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("EdtReceived"))->text(),
                 QStringLiteral("12.4 MB"));
        // With a single record this is simply the record's own figure.
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("EdtDSent"))->text(),
                 QStringLiteral("1.0 MB"));
        // The added fields share the window with all that was there before, so its texts are
        // checked once more for being cut.
        const QStringList clipped = test::ClippedTexts(window.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    void windowControlsAndLimits() {
        Open(kHeader + "\r\n" + kExample + "\r\n");
        QCOMPARE(window->windowTitle(), QStringLiteral("Logfile"));
        // The folder holds no settings file yet, so this is the size without stored values.
        QCOMPARE(window->size(), QSize(581, 351));
        QCOMPARE(window->minimumSize(), QSize(450, 320));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        const QList<QPair<QToolButton *, QString>> hints = {
            {window->BtnClose, QStringLiteral("Close")},
            {window->BtnChangeLog, QStringLiteral("Select logfile")},
            {window->BtnNewLogfile, QStringLiteral("Create new logfile")},
            {window->BtnMark, QStringLiteral("Mark row")},
            {window->BtnLoesch, QStringLiteral("Delete marked rows")},
            {window->BtnDrucken, QStringLiteral("Print marked rows")},
            {window->BtnClipBrd, QStringLiteral("Copy marked rows to clipboard")},
            {window->BtnStartOA, QStringLiteral("Launch Tessiva")}};
        for (const auto &[button, hint] : hints) {
            QCOMPARE(button->toolTip(), hint);
            // A missing picture resource would give a null pixmap, though the button itself would
            // still work.
            QVERIFY(!button->icon().pixmap(16, 16).isNull());
        }
        const QStringList captions = Texts({"WD", "Date", "LogIn", "LogOut", "Duration", "Provider",
                                            "Tariff", "Units", "Fees", "Connection"});
        // Lower bounds, not exact widths: a column may be wider when the font needs it.
        const QList<int> widths = {35, 50, 50, 50, 60, 80, 50, 40, 50, 80};
        const QList<bool> right = {false, true, true, true, true, false, false, true, true, false};
        for (int c = 0; c < 10; ++c) {
            QCOMPARE(window->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                     captions[c]);
            QVERIFY(window->Lv->columnWidth(c) >= widths[c]);
            const auto align = window->Model()
                                   ->data(window->Model()->index(0, c), Qt::TextAlignmentRole)
                                   .value<Qt::Alignment>();
            QCOMPARE(bool(align & Qt::AlignRight), right[c]);
        }
        // The file's 3720 seconds appear as hours, minutes and seconds.
        QCOMPARE(window->Model()->data(window->Model()->index(0, 4), Qt::DisplayRole).toString(),
                 QStringLiteral("1:02:00"));
        QCOMPARE(window->Lv->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(window->Lv->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(window->Lv->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!window->Lv->horizontalHeader()->sectionsClickable());
        QCOMPARE(window->GrpBox->title(), QStringLiteral("Summary"));
        for (QLineEdit *e :
             {window->EdtDauer, window->EdtEinheiten, window->EdtDM, window->EdtEintraege,
              window->EdtDDauer, window->EdtDEinheiten, window->EdtDDM, window->EdtTOnlineVerbr}) {
            QVERIFY(e->isReadOnly());
            // The bit is part of StrongFocus too, so Tab passes over these fields while a click
            // may still reach them.
            QVERIFY(!(e->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(window->EdtEinheiten->toolTip(), QStringLiteral("Duration units"));
        QStringList items;
        // A hidden entry stays in the menu's list of actions, so it is marked in the text and not
        // left out.
        for (QAction *a : window->MnuMark->actions())
            items << a->text() + (a->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        QCOMPARE(items, Texts({"&All", "&Month", "&Period (hidden)", "&Current week", "&Today",
                               "&Others"}));
        // Nothing has been clicked yet: the record is already selected and counted once the log is
        // loaded.
        QCOMPARE(window->EdtEintraege->text(), QStringLiteral("1"));
        QCOMPARE(window->EdtDatumVon->date(), QDate(2026, 12, 21));
        QVERIFY(window->Lv->selectionModel()->isRowSelected(0, {}));
        QVERIFY(!window->BtnChangeLog->isEnabled());
        QVERIFY(!window->BtnStartOA->isEnabled());
        QVERIFY(window->BtnLoesch->isEnabled());
        // Esc in the list closes the viewer.
        QTest::keyClick(window->Lv, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }

    void sizesAreStoredAtClosing() {
        Open(kHeader + "\r\n");
        window->resize(700, 400);
        window->Lv->setColumnWidth(2, 77);
        // Destroying the window is enough to write the settings; it need not be closed first. The
        // file is read only after this, and the next Open() takes its sizes from there.
        window.reset();
        const QByteArray ini = dir->Read(QStringLiteral("morvane.INI"));
        QVERIFY(ini.contains("Log_Width=700"));
        QVERIFY(ini.contains("Log_Height=400"));
        QVERIFY(ini.contains("Log_Row2=77"));
        Open(kHeader + "\r\n");
        QCOMPARE(window->size(), QSize(700, 400));
        QCOMPARE(window->Lv->columnWidth(2), 77);
    }

    void columnsWithoutStoredWidthsShowTheirHeadingAndARowWhole() {
        // A later session in the day, so that no time is narrower than a typical one.
        const QByteArray row =
            "2,28-DEC-2026,22:48:00,23:58:58,4258,\"ISP1\",\"Normal\",31,\"13.72\",\"Home\"";
        // A width for column 1 alone, so that the other nine columns have to find their own.
        dir->Write(QStringLiteral("morvane.INI"), "[Fenster]\r\nLog_Row1=40\r\n");
        Open(kHeader + "\r\n" + row + "\r\n");
        // QTableView makes sizeHintForColumn() protected, while the base class has it public, so
        // the call goes through a base pointer.
        const QAbstractItemView *view = window->Lv;
        for (int c = 0; c < 10; ++c) {
            if (c == 1) continue;
            const int width = window->Lv->columnWidth(c);
            // The wider of heading and cell contents decides, hence one check for each.
            QVERIFY2(width >= window->Lv->horizontalHeader()->sectionSizeHint(c),
                     qPrintable(QString::number(c)));
            QVERIFY2(width >= view->sizeHintForColumn(c), qPrintable(QString::number(c)));
        }
        // A stored width wins, though it cuts the date.
        QCOMPARE(window->Lv->columnWidth(1), 40);
        // Makes sure that 40 really is too narrow; otherwise the check above would not show that
        // the stored width won.
        QVERIFY(view->sizeHintForColumn(1) > 40);
    }

    void clickingRowsSumsThem() {
        QByteArray log = kHeader + "\r\n";
        for (int i = 0; i < 5; ++i)
            log += kExample + "\r\n";
        Open(log);
        const QRect row1 = window->Lv->visualRect(window->Model()->index(1, 0));
        // Mouse events of an item view go to its viewport, and visualRect() is in the viewport's
        // coordinates.
        QTest::mouseClick(window->Lv->viewport(), Qt::LeftButton, {}, row1.center());
        const QRect row3 = window->Lv->visualRect(window->Model()->index(3, 0));
        QTest::mouseClick(window->Lv->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          row3.center());
        // The summary follows on a timer, so the test waits for it. Rows 1 and 3 of 1:02:00 each
        // make 2:04:00.
        QTRY_COMPARE(window->EdtEintraege->text(), QStringLiteral("2"));
        QCOMPARE(window->EdtDauer->text(), QStringLiteral("2:04:00"));
        // The keyboard: the summary follows 300 ms after the key is released.
        QTest::keyClick(window->Lv, Qt::Key_Down, Qt::ShiftModifier);
        // Shift+Down goes on from row 3, the last one clicked, and takes in row 4 as the third
        // entry.
        QTRY_COMPARE(window->EdtEintraege->text(), QStringLiteral("3"));
    }

    void newLogDialogTakesLettersAndDigitsOnly() {
        TFrmNewFile dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create new logfile"));
        QVERIFY(dialog.BtnOK->isDefault());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.EdtName, QStringLiteral("My log.2026-12"));
        // The space, the dot and the hyphen are dropped one by one, and typing goes on after each.
        QCOMPARE(dialog.EdtName->text(), QStringLiteral("Mylog202612"));
        // Backspace is neither letter nor digit, yet it has to go through and take away the last
        // character.
        QTest::keyClick(dialog.EdtName, Qt::Key_Backspace);
        QCOMPARE(dialog.EdtName->text(), QStringLiteral("Mylog20261"));
        // Pasted text obeys the same rule.
        QGuiApplication::clipboard()->setText(QStringLiteral("../x"));
        dialog.EdtName->paste();
        // Pasted text is refused as a whole when one character is not allowed: not even the x of
        // "../x" arrives.
        QCOMPARE(dialog.EdtName->text(), QStringLiteral("Mylog20261"));
    }

    void newLogDialogKeysThatTypeNothingWork_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("text");
        // The x typed at the end goes to the OK button and leaves the name as it was.
        QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << QStringLiteral("BtnOK")
                             << QStringLiteral("Log1");
        // Going backwards from the name field, the focus wraps round to the last button.
        QTest::newRow("backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                                 << QStringLiteral("BtnCancel") << QStringLiteral("Log1");
        // Everything selected, then replaced by the next letter.
        QTest::newRow("selectAll") << int(Qt::Key_A) << int(Qt::ControlModifier)
                                   << QStringLiteral("EdtName") << QStringLiteral("x");
    }
    void newLogDialogKeysThatTypeNothingWork() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(QString, text);
        TFrmNewFile dialog;
        dialog.show();
        dialog.activateWindow();
        // Without an active window there is no focus widget, and the keys below would have no
        // target.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.EdtName);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Log1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // Sent to whatever has the focus now, so the text shows whether the key before it did its
        // work.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        QCOMPARE(dialog.EdtName->text(), text);
    }

    void clipboardHoldsTheExampleRecord() {
        Open(kHeader + "\r\n" + kExample + "\r\n");
        // The copy takes the row that is selected on opening. The values leave as the list shows
        // them, not as the file has them: Mon for 2, 12/21/2026 for 21-DEC-2026, no quotes round
        // the fees.
        window->BtnClipBrd->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("WD\tDate\tLogIn\tLogOut\tDuration\tProvider\tTariff\tUnits\tFees\t"
                                "Connection\r\nMon\t12/21/2026\t14:00:00\t15:02:00\t1:02:00\t"
                                "ISP1\tNormal\t31\t3.72\tHome\r\n"));
    }

    void printingToPdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QByteArray log = kHeader + "\r\n";
        // More rows than a page holds.
        for (int i = 0; i < 60; ++i)
            log += "2,21-DEC-2026,14:00:00,15:02:00," + QByteArray::number(1000 + i) +
                   ",\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"\r\n";
        // No row is selected by hand: after loading, the selection already takes in all 60, as the
        // sum below shows.
        Open(log);
        const QString pdf = dir->File(QStringLiteral("out.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // A fixed page size, so that the page breaks do not hang on the machine's default paper.
        printer.setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(PrintCopies(printer, window->Viewer().PrintContent(), 1).ok());
        const QString text = PdfText(pdf);
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 2, qPrintable(text));
        // The heading has the dates in the window's format, while the rows below keep the file's
        // own.
        QVERIFY(pages[0].contains(QStringLiteral("Logfile from 12/21/2026 to 12/21/2026")));
        // The columns stand as close as they always did: pdftotext may join neighbours.
        const QRegularExpression heads(
            QStringLiteral("WD +Date +LogIn +LogOut +Duration +Units *Fees +Connection"));
        QVERIFY2(pages[0].contains(heads), qPrintable(pages[0]));
        // Rows are printed as stored, with the weekday as a digit, the date as 21-DEC-2026 and the
        // duration in seconds. Provider and tariff are left out of the printout.
        QVERIFY(pages[0].contains(QRegularExpression(
            QStringLiteral("2 +21-DEC-2026 *14:00:00 +15:02:00 +1000 +31 *3.72 +Home"))));
        // The column heads stand on the first page only. 1059 is the duration of the last row, so
        // two pages hold all the rows.
        QVERIFY(!pages[1].contains(heads));
        QVERIFY(pages[1].contains(QStringLiteral("1059")));
        // The durations 1000 to 1059 add up to 61770 seconds, which is 17:09:30; 60 * 31 is 1860
        // units and 60 * 3.72 is 223.20.
        QVERIFY2(pages.last().contains(QRegularExpression(
                     QStringLiteral("Sum \\(60 entries\\): +17:09:30 +1860 *223.20"))),
                 qPrintable(pages.last()));
        // 61770 / 60 is 1029.5 seconds, shown as 0:17:09 with the half second cut off.
        QVERIFY(pages.last().contains(
            QRegularExpression(QStringLiteral("Average: +0:17:09 +31 *3.72"))));
        // Two copies in a file follow one another.
        const int onePage = static_cast<int>(pages.size());
        QVERIFY(PrintCopies(printer, window->Viewer().PrintContent(), 2).ok());
        QCOMPARE(PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 2 * onePage);
    }

    void commandsTakeTheSelectionAsItIsNow_data() {
        QTest::addColumn<QString>("command");
        // One row for each command that works on the selection; the test body branches on the
        // name.
        for (const char *c : {"copy", "print", "export", "delete"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void commandsTakeTheSelectionAsItIsNow() {
        QFETCH(QString, command);
        if (command == QLatin1String("print") &&
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QByteArray log = kHeader + "\r\n";
        for (int i = 0; i < 3; ++i)
            log += "2,21-DEC-2026,14:00:00,15:02:00," + QByteArray::number(1000 + i) +
                   ",\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"\r\n";
        Open(log);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QRect row0 = window->Lv->visualRect(window->Model()->index(0, 0));
        QTest::mouseClick(window->Lv->viewport(), Qt::LeftButton, {}, row0.center());
        // Waits until the summary has settled on one row, so that a command using this older state
        // would give one entry and not three.
        QTRY_COMPARE(window->EdtEintraege->text(), QStringLiteral("1"));
        // Every row, and the command at once: before the summary's timer has fired.
        QTest::keyClick(window->Lv, Qt::Key_A, Qt::ControlModifier);
        if (command == QLatin1String("copy")) {
            QTest::keyClick(window->Lv, Qt::Key_C, Qt::ControlModifier);
            // Four line ends: the heads and three rows.
            QCOMPARE(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 4);
        } else if (command == QLatin1String("print")) {
            const QString pdf = dir->File(QStringLiteral("out.pdf"));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            window->PrintTo(printer, 1);
            const QString text = PdfText(pdf);
            // 1002 is the duration of the third row, which was not in the first selection.
            QVERIFY2(text.contains(QStringLiteral("1002")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Sum (3 entries):")), qPrintable(text));
        } else if (command == QLatin1String("export")) {
            const QString csv = dir->File(QStringLiteral("out.csv"));
            // Posted before the click, because the export opens a modal dialog and click() does
            // not return until it is closed. The dialog's own event loop runs this step.
            QTimer::singleShot(0, this, [csv] {
                auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(d);
                d->selectFile(csv);
                // accept() is protected in QFileDialog but public in QDialog, hence the cast.
                static_cast<QDialog *>(d)->accept();
            });
            window->BtnExport->click();
            QCOMPARE(dir->Read(QStringLiteral("out.csv")).count("\r\n"), 4);
        } else {
            // The answer has to be waiting before the click, since deleting asks for confirmation.
            dialogs.confirmAnswers = {true};
            QTest::mouseClick(window->BtnLoesch, Qt::LeftButton);
            // Deleting all the rows leaves the file with its header line.
            QCOMPARE(dir->Read(QStringLiteral("morvane.mvl")), kHeader + "\r\n");
        }
        // The command has brought the summary up to date as well, so no waiting is needed. With no
        // rows left the field is empty, not 0.
        QCOMPARE(window->EdtEintraege->text(),
                 command == QLatin1String("delete") ? QString() : QStringLiteral("3"));
    }

    void printingThatCannotStartSaysWhy_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missingFolder") << QStringLiteral("no such folder/out.pdf")
                                       << QStringLiteral("No such file or directory");
        // An empty name stands for the folder itself, which exists but cannot be opened as a file.
        QTest::newRow("aFolder") << QString() << QStringLiteral("Is a directory");
    }
    void printingThatCannotStartSaysWhy() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        Open(kHeader + "\r\n" + kExample + "\r\n");
        const QString path = file.isEmpty() ? dir->Path() : dir->File(file);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        window->PrintTo(printer, 1);
        // Exactly one message, with the path and the system's reason, and no file left behind.
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].kind, QStringLiteral("error"));
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Printing failed: %1: %2").arg(path, reason));
        QVERIFY(!QFileInfo(path).isFile());
    }

    void deletingFromTheWindow() {
        Open(kHeader + "\r\n" + kExample + "\r\n" + kExample + "\r\n");
        const QRect row0 = window->Lv->visualRect(window->Model()->index(0, 0));
        QTest::mouseClick(window->Lv->viewport(), Qt::LeftButton, {}, row0.center());
        dialogs.confirmAnswers = {true};
        window->BtnLoesch->click();
        QCOMPARE(window->Model()->rowCount(), 1);
        // The two records are identical, so this also shows that the row is deleted by its place:
        // a match by content would have taken both.
        QCOMPARE(dir->Read(QStringLiteral("morvane.mvl")), kHeader + "\r\n" + kExample + "\r\n");
        // The remaining row moves up to index 0 and is selected, so the next command has a row to
        // work on.
        QVERIFY(window->Lv->selectionModel()->isRowSelected(0, {}));
    }
};

QTEST_MAIN(TstFrmLog)
#include "tst_frmlog.moc"
