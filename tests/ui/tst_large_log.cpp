// The log viewer on logs that are large, or that change under it: what opening costs in
// questions to the model, where the list stands at its first paint, a log cut short by another
// program while it is mapped, and a line far longer than any record.
#include "log/LogExport.h"
#include "log/LogTableModel.h"
#include "log/ui/FrmLog.h"
#include "log/ui/LogHeaderView.h"
#include "platform/ProgramFolder.h"
#include "support/FakeClock.h"
#include "support/FakeLogViewerHost.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <memory>

#include <unistd.h>

using namespace morvane;

namespace {

const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";
const QByteArray kExample =
    "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"";

QByteArray LogOf(int records) {
    QByteArray log = kHeader + "\r\n";
    for (int i = 0; i < records; ++i)
        log += kExample + "\r\n";
    return log;
}

// A table of many rows that counts what it is asked per cell.
class CountingModel : public QAbstractTableModel {
  public:
    explicit CountingModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : 10;
    }
    QVariant data(const QModelIndex &index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return QString::number(index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::DisplayRole) return QStringLiteral("Head %1").arg(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(section % 2 ? Qt::AlignRight | Qt::AlignVCenter
                                                   : Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override {
        ++cellQuestions;
        return QAbstractTableModel::flags(index);
    }
    mutable qint64 cellQuestions = 0;

  private:
    int rows_;
};

// Notes where the list stood at each paint of its rows.
class PaintPositions : public QObject {
  public:
    explicit PaintPositions(QTableView &view) : view_(view) {
        view.viewport()->installEventFilter(this);
    }
    QList<bool> atEnd; // one entry per paint with rows

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && view_.model()->rowCount() > 0) {
            const QScrollBar *bar = view_.verticalScrollBar();
            atEnd << (bar->value() == bar->maximum());
        }
        return false;
    }

  private:
    QTableView &view_;
};

} // namespace

class TstLargeLog : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> dir;
    std::unique_ptr<TProgramFolder> folder;
    TFormatSettings formats = TFormatSettings::EnUs();
    test::FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))};
    test::ScriptedDialogs dialogs;
    test::FakeLogViewerHost host;
    test::RecordingProcessLauncher launcher;
    std::unique_ptr<TFrmLog> window;

    QString LogPath() const { return dir->File(QStringLiteral("morvane.mvl")); }
    void Open(const QByteArray &log) {
        dir->Write(QStringLiteral("morvane.mvl"), log);
        window = std::make_unique<TFrmLog>(host, *folder, formats, clock, dialogs, launcher);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->Model()->rowCount() > 0 || window->Viewer().viewedLog().Count() == 0);
        QCoreApplication::processEvents();
    }

  private Q_SLOTS:
    void init() {
        dir = std::make_unique<test::TempFolder>();
        folder = std::make_unique<TProgramFolder>(dir->Path(), QStringLiteral("morvane"));
        host = {};
        host.logFile = LogPath();
        host.logAvailable = false;
        host.logFileNames = {QStringLiteral("morvane")};
    }
    void cleanup() { window.reset(); }

    // Painting the heads asks nothing of the rows, however many are marked, and looks as Qt's
    // own heads do.
    void headsIgnoreTheSelection() {
        constexpr int kRows = 200000;
        CountingModel model(kRows);
        QTableView plain;
        plain.setModel(&model);
        QTableView ours;
        ours.setHorizontalHeader(new TLogHeaderView(Qt::Horizontal, &ours));
        ours.setModel(&model);
        for (QTableView *view : {&plain, &ours}) {
            view->resize(600, 200);
            view->horizontalHeader()->setSectionsClickable(false);
            view->horizontalHeader()->setHighlightSections(false);
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
        }
        const QImage plainHeads = plain.horizontalHeader()->grab().toImage();
        QVERIFY(!plainHeads.isNull());
        QCOMPARE(ours.horizontalHeader()->grab().toImage(), plainHeads);

        ours.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(kRows - 1, 9)),
                                      QItemSelectionModel::ClearAndSelect);
        model.cellQuestions = 0;
        const QImage marked = ours.horizontalHeader()->grab().toImage();
        // Qt's own heads ask every row of every column: two million questions here.
        QVERIFY2(model.cellQuestions < 100, qPrintable(QString::number(model.cellQuestions)));
        QCOMPARE(marked, plainHeads);
        QVERIFY(
            qobject_cast<TLogHeaderView *>(
                TFrmLog(host, *folder, formats, clock, dialogs, launcher).Lv->horizontalHeader()) !=
            nullptr);
    }

    // The list is at its last row from the first paint that shows rows: the scroll is part of
    // the first layout, not a second paint.
    void firstPaintShowsTheLastRow() {
        dir->Write(QStringLiteral("morvane.mvl"), LogOf(3000));
        window = std::make_unique<TFrmLog>(host, *folder, formats, clock, dialogs, launcher);
        PaintPositions positions(*window->Lv);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(!positions.atEnd.isEmpty());
        QTest::qWait(50);
        QVERIFY(!positions.atEnd.contains(false));
        QVERIFY(window->Lv->verticalScrollBar()->maximum() > 0);
    }

    // Another program cuts the log short while it is shown: painting the rows it lost does not
    // end the program, and the list is read again as the log is now.
    void logCutShortWhileShown() {
        Open(LogOf(3000));
        QCOMPARE(window->Model()->rowCount(), 3000);
        const qsizetype tenRows = kHeader.size() + 2 + 10 * (kExample.size() + 2);
        QVERIFY(::truncate(QFile::encodeName(LogPath()).constData(), tenRows) == 0);
        QTest::keyClick(window->Lv, Qt::Key_End, Qt::ControlModifier);
        window->Lv->viewport()->repaint();
        QTRY_COMPARE(window->Model()->rowCount(), 10);
        QCOMPARE(window->EdtEintraege->text(), QStringLiteral("10"));
        QVERIFY(!window->Viewer().viewedLog().CutShort());
    }

    // A line of megabytes: its cell shows the start of its text, as much as a cell can hold,
    // while the clipboard, printing and export still take all of it.
    void aHugeFieldShowsItsStartAndIsHandedOnWhole() {
        QByteArray connection;
        for (int i = 0; i < 200000; ++i)
            connection += "Dial \"\"" + QByteArray::number(i) + "\"\" ";
        const QString whole =
            QString::fromLatin1(connection).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        Open(kHeader +
             "\r\n2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"" +
             connection + "\"\r\n");
        QCOMPARE(window->Model()->rowCount(), 1);
        const QString shown =
            window->Model()->data(window->Model()->index(0, 9), Qt::DisplayRole).toString();
        QCOMPARE(shown.size(), TLogTableModel::kCellChars);
        QVERIFY(whole.startsWith(shown));
        QCOMPARE(window->Model()->data(window->Model()->index(0, 4), Qt::DisplayRole).toString(),
                 QStringLiteral("1:02:00"));
        QCOMPARE(window->EdtEintraege->text(), QStringLiteral("1"));

        QVERIFY(window->Viewer().ClipboardText().contains(QStringLiteral("\t") + whole +
                                                          QStringLiteral("\r\n")));
        const TPrintContent print = window->Viewer().PrintContent();
        QCOMPARE(print.rows.size(), size_t(1));
        QCOMPARE(print.rows[0][7], whole);
        QVERIFY(ExportMarkedRows(window->Viewer(), TExportFormat::Csv).size() > connection.size());
    }
};

QTEST_MAIN(TstLargeLog)
#include "tst_large_log.moc"
