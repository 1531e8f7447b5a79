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
    std::unique_ptr<TFrmLog> window;

    void Open(const QByteArray &log) {
        dir->Write(QStringLiteral("morvane.mvl"), log);
        window = std::make_unique<TFrmLog>(host, *folder, formats, clock, dialogs, launcher);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The posted load.
        QTRY_COMPARE(window->Model()->rowCount(), window->Viewer().viewedLog().Count());
        QCoreApplication::processEvents();
    }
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
        host = {};
        host.logFile = dir->File(QStringLiteral("morvane.mvl"));
        host.settingsFile = dir->File(QStringLiteral("morvane.INI"));
        host.logFileNames = {QStringLiteral("morvane")};
        dialogs.shown.clear();
    }
    void cleanup() { window.reset(); }

    // With a companion file of volumes the list has two columns more and the summary two lines,
    // which fit the window; without one they are not there.
    void volumesShowWithTheirCompanionOnly() {
        const QStringList names = Texts({"LblReceived", "EdtReceived", "LblSent", "EdtSent",
                                         "LblDVolume", "EdtDReceived", "EdtDSent"});
        Open(kHeader + "\r\n" + kExample + "\r\n");
        QCOMPARE(window->Model()->columnCount(), 10);
        for (const QString &name : names)
            QVERIFY2(window->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
        window.reset();

        dir->Write(QStringLiteral("morvane.mvv"),
                   "Date,LogIn,LogOut,Received,Sent\r\n21-DEC-2026,14:00:00,15:02:00,13002342,"
                   "1048576\r\n");
        Open(kHeader + "\r\n" + kExample + "\r\n");
        QCOMPARE(window->Model()->columnCount(), 12);
        QCOMPARE(window->Model()->data(window->Model()->index(0, 10), Qt::DisplayRole).toString(),
                 QStringLiteral("12.4 MB"));
        for (const QString &name : names)
            QVERIFY2(window->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("EdtReceived"))->text(),
                 QStringLiteral("12.4 MB"));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("EdtDSent"))->text(),
                 QStringLiteral("1.0 MB"));
        const QStringList clipped = test::ClippedTexts(window.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    void windowControlsAndLimits() {
        Open(kHeader + "\r\n" + kExample + "\r\n");
        QCOMPARE(window->windowTitle(), QStringLiteral("Logfile"));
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
            QVERIFY(!button->icon().pixmap(16, 16).isNull());
        }
        const QStringList captions = Texts({"WD", "Date", "LogIn", "LogOut", "Duration", "Provider",
                                            "Tariff", "Units", "Fees", "Connection"});
        const QList<int> widths = {35, 50, 50, 50, 60, 80, 50, 40, 50, 80};
        const QList<bool> right = {false, true, true, true, true, false, false, true, true, false};
        for (int c = 0; c < 10; ++c) {
            QCOMPARE(window->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                     captions[c]);
            QCOMPARE(window->Lv->columnWidth(c), widths[c]);
            const auto align = window->Model()
                                   ->data(window->Model()->index(0, c), Qt::TextAlignmentRole)
                                   .value<Qt::Alignment>();
            QCOMPARE(bool(align & Qt::AlignRight), right[c]);
        }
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
            QVERIFY(!(e->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(window->EdtEinheiten->toolTip(), QStringLiteral("Duration units"));
        QStringList items;
        for (QAction *a : window->MnuMark->actions())
            items << a->text() + (a->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        QCOMPARE(items, Texts({"&All", "&Month", "&Period (hidden)", "&Current week", "&Today",
                               "&Others"}));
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
        window.reset();
        const QByteArray ini = dir->Read(QStringLiteral("morvane.INI"));
        QVERIFY(ini.contains("Log_Width=700"));
        QVERIFY(ini.contains("Log_Height=400"));
        QVERIFY(ini.contains("Log_Row2=77"));
        Open(kHeader + "\r\n");
        QCOMPARE(window->size(), QSize(700, 400));
        QCOMPARE(window->Lv->columnWidth(2), 77);
    }

    void clickingRowsSumsThem() {
        QByteArray log = kHeader + "\r\n";
        for (int i = 0; i < 5; ++i)
            log += kExample + "\r\n";
        Open(log);
        const QRect row1 = window->Lv->visualRect(window->Model()->index(1, 0));
        QTest::mouseClick(window->Lv->viewport(), Qt::LeftButton, {}, row1.center());
        const QRect row3 = window->Lv->visualRect(window->Model()->index(3, 0));
        QTest::mouseClick(window->Lv->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          row3.center());
        QTRY_COMPARE(window->EdtEintraege->text(), QStringLiteral("2"));
        QCOMPARE(window->EdtDauer->text(), QStringLiteral("2:04:00"));
        // The keyboard: the summary follows 300 ms after the key is released.
        QTest::keyClick(window->Lv, Qt::Key_Down, Qt::ShiftModifier);
        QTRY_COMPARE(window->EdtEintraege->text(), QStringLiteral("3"));
    }

    void newLogDialogTakesLettersAndDigitsOnly() {
        TFrmNewFile dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create new logfile"));
        QVERIFY(dialog.BtnOK->isDefault());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.EdtName, QStringLiteral("My log.2026-12"));
        QCOMPARE(dialog.EdtName->text(), QStringLiteral("Mylog202612"));
        QTest::keyClick(dialog.EdtName, Qt::Key_Backspace);
        QCOMPARE(dialog.EdtName->text(), QStringLiteral("Mylog20261"));
        // Pasted text obeys the same rule.
        QGuiApplication::clipboard()->setText(QStringLiteral("../x"));
        dialog.EdtName->paste();
        QCOMPARE(dialog.EdtName->text(), QStringLiteral("Mylog20261"));
    }

    void clipboardHoldsTheExampleRecord() {
        Open(kHeader + "\r\n" + kExample + "\r\n");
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
        Open(log);
        const QString pdf = dir->File(QStringLiteral("out.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        PrintCopies(printer, window->Viewer().PrintContent(), 1);
        const QString text = PdfText(pdf);
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 2, qPrintable(text));
        QVERIFY(pages[0].contains(QStringLiteral("Logfile from 12/21/2026 to 12/21/2026")));
        // The columns stand as close as they always did: pdftotext may join neighbours.
        const QRegularExpression heads(
            QStringLiteral("WD +Date +LogIn +LogOut +Duration +Units *Fees +Connection"));
        QVERIFY2(pages[0].contains(heads), qPrintable(pages[0]));
        QVERIFY(pages[0].contains(QRegularExpression(
            QStringLiteral("2 +21-DEC-2026 *14:00:00 +15:02:00 +1000 +31 *3.72 +Home"))));
        QVERIFY(!pages[1].contains(heads));
        QVERIFY(pages[1].contains(QStringLiteral("1059")));
        QVERIFY2(pages.last().contains(QRegularExpression(
                     QStringLiteral("Sum \\(60 entries\\): +17:09:30 +1860 *223.20"))),
                 qPrintable(pages.last()));
        QVERIFY(pages.last().contains(
            QRegularExpression(QStringLiteral("Average: +0:17:09 +31 *3.72"))));
        // Two copies in a file follow one another.
        const int onePage = static_cast<int>(pages.size());
        PrintCopies(printer, window->Viewer().PrintContent(), 2);
        QCOMPARE(PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 2 * onePage);
    }

    void deletingFromTheWindow() {
        Open(kHeader + "\r\n" + kExample + "\r\n" + kExample + "\r\n");
        window->Viewer().SetSelection({{0, 0}});
        dialogs.confirmAnswers = {true};
        window->BtnLoesch->click();
        QCOMPARE(window->Model()->rowCount(), 1);
        QCOMPARE(dir->Read(QStringLiteral("morvane.mvl")), kHeader + "\r\n" + kExample + "\r\n");
        QVERIFY(window->Lv->selectionModel()->isRowSelected(0, {}));
    }
};

QTEST_MAIN(TstFrmLog)
#include "tst_frmlog.moc"
