// The log viewer with a companion file of volumes: the two columns, the summary, the clipboard,
// the print-out, the exports, and the deletion and new log that keep the companion matched.
#include "log/LogExport.h"
#include "log/LogPrintLayout.h"
#include "log/LogTableModel.h"
#include "log/LogViewer.h"
#include "platform/ProgramFolder.h"
#include "support/FakeClock.h"
#include "support/FakeLogViewerHost.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace morvane;
using namespace morvane::test;

namespace {

// Three sessions, rows 0 to 2. Rows 0 and 2 have a line in kVolumes with the same date, login and
// logout; row 1, the Manual one, has none, and so shows how a record without a volume is treated.
const QByteArray kLog =
    "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n"
    "2,21-DEC-2026,14:00:00,14:10:00,600,\"ISP\",\"Data\",1,\"1.00\",\"Mobile\"\r\n"
    "2,21-DEC-2026,15:00:00,15:01:00,60,\"ISP\",\"Data\",1,\"0.10\",\"Manual\"\r\n"
    "3,22-DEC-2026,09:00:00,09:30:00,1800,\"ISP\",\"Data\",1,\"3.00\",\"Mobile\"\r\n";
// 3145728 bytes are 3 * 1048576 and show as 3.0 MB, 1048576 as 1.0 MB. The last line has 0 sent,
// which still counts as a volume when averages are taken.
const QByteArray kVolumes = "Date,LogIn,LogOut,Received,Sent\r\n"
                            "21-DEC-2026,14:00:00,14:10:00,3145728,1048576\r\n"
                            "22-DEC-2026,09:00:00,09:30:00,1048576,0\r\n";

class ViewerVolumes : public ::testing::Test {
  protected:
    // All members, the viewer included, exist before this body runs; the paths are in place by the
    // time Open calls FormCreate.
    ViewerVolumes() {
        host.logFile = dir.File(QStringLiteral("morvane.mvl"));
        host.settingsFile = dir.File(QStringLiteral("morvane.INI"));
        host.logFileNames = {QStringLiteral("morvane")};
    }
    // The files go to disk before the viewer starts, so that loading finds log and companion
    // together. The two share a base name and differ in their ending.
    void Open(bool withVolumes) {
        dir.Write(QStringLiteral("morvane.mvl"), kLog);
        if (withVolumes) dir.Write(QStringLiteral("morvane.mvv"), kVolumes);
        viewer.FormCreate();
        viewer.FormShow();
        viewer.LoadList();
    }

    // The order matters: folder takes its path from dir, and viewer is built from the members
    // above it, so it stands last and is destroyed first.
    TempFolder dir;
    TProgramFolder folder{dir.Path(), QStringLiteral("morvane")};
    TFormatSettings formats = TFormatSettings::EnUs();
    FakeClock clock{QDateTime(QDate(2026, 12, 22), QTime(14, 0))};
    ScriptedDialogs dialogs;
    FakeLogViewerHost host;
    ScriptedNewLogPrompt prompt;
    RecordingProcessLauncher launcher;
    TLogViewer viewer{host, folder, formats, clock, dialogs, prompt, launcher};
};

TEST_F(ViewerVolumes, WithoutACompanionTheViewerIsAsEver) {
    Open(false);
    EXPECT_FALSE(viewer.HasVolumes());
    EXPECT_EQ(viewer.ColumnCount(), 10);
    EXPECT_TRUE(viewer.EdtReceived.isEmpty());
    // Ending the expected text with the line break proves that nothing follows Connection; a stray
    // Received heading would break the match.
    EXPECT_TRUE(viewer.ClipboardText().startsWith(
        QStringLiteral("WD\tDate\tLogIn\tLogOut\tDuration\tProvider\tTariff\tUnits\tFees\t"
                       "Connection\r\n")));
    EXPECT_FALSE(viewer.PrintContent().hasVolumes);
    EXPECT_TRUE(ExportMarkedRows(viewer, TExportFormat::Csv)
                    .startsWith("Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,"
                                "Connection\r\n"));
}

TEST_F(ViewerVolumes, ColumnsSummaryAndEveryHandOver) {
    Open(true);
    ASSERT_TRUE(viewer.HasVolumes());
    TLogTableModel model(viewer);
    ASSERT_EQ(model.columnCount(), 12);
    EXPECT_EQ(model.headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Received"));
    EXPECT_EQ(model.headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Sent"));
    EXPECT_EQ(model.data(model.index(0, 10), Qt::DisplayRole).toString(), QStringLiteral("3.0 MB"));
    EXPECT_EQ(model.data(model.index(0, 11), Qt::DisplayRole).toString(), QStringLiteral("1.0 MB"));
    EXPECT_EQ(model.data(model.index(1, 10), Qt::DisplayRole).toString(), QString())
        << "a record without a volume";

    // All three marked: sums over all, averages over the two that have a volume.
    EXPECT_EQ(viewer.EdtReceived, QStringLiteral("4.0 MB"));
    // Sent adds 1048576 and 0. The averages divide by 2 and not by the 3 marked rows: 4 MB / 2 =
    // 2.0 MB received, 1 MB / 2 = 512 KB sent.
    EXPECT_EQ(viewer.EdtSent, QStringLiteral("1.0 MB"));
    EXPECT_EQ(viewer.EdtDReceived, QStringLiteral("2.0 MB"));
    EXPECT_EQ(viewer.EdtDSent, QStringLiteral("512 KB"));

    const QStringList clip = viewer.ClipboardText().split(QStringLiteral("\r\n"));
    EXPECT_TRUE(clip[0].endsWith(QStringLiteral("\tFees\tConnection\tReceived\tSent")));
    EXPECT_TRUE(clip[1].endsWith(QStringLiteral("\tMobile\t3.0 MB\t1.0 MB")))
        << clip[1].toStdString();
    // clip[0] holds the headings, so clip[2] is row 1. Both tabs stay although the cells are
    // empty, which keeps the number of columns the same in every line.
    EXPECT_TRUE(clip[2].endsWith(QStringLiteral("\tManual\t\t")));

    const TPrintContent print = viewer.PrintContent();
    ASSERT_TRUE(print.hasVolumes);
    // One entry for each row, with or without a volume, so that volumes can be indexed by row.
    ASSERT_EQ(print.volumes.size(), 3u);
    EXPECT_EQ(print.volumes[2][0], QStringLiteral("1.0 MB"));
    EXPECT_EQ(print.sumReceived, QStringLiteral("4.0 MB"));
    const std::vector<TPrintPage> pages = LayoutPrint(print, TPrinterMetrics{});
    // Finds a text only on the first page and only at the exact x of the Received column; the same
    // text in another column does not count.
    const auto printed = [&](const QString &text) {
        for (const TPrintText &t : pages.front())
            if (t.text == text && t.x == PrintedVolumeColumnsX()[0]) return true;
        return false;
    };
    EXPECT_TRUE(printed(QStringLiteral("Received")));
    EXPECT_TRUE(printed(QStringLiteral("4.0 MB")));
    EXPECT_TRUE(printed(QStringLiteral("2.0 MB")));

    // Split at the line feed alone, so each line keeps its carriage return and the expected texts
    // end in one. The CSV carries exact byte counts where the clipboard has rounded MB texts.
    const QList<QByteArray> csv = ExportMarkedRows(viewer, TExportFormat::Csv).split('\n');
    EXPECT_EQ(csv[0], "Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection,"
                      "Received,Sent\r");
    EXPECT_TRUE(csv[1].endsWith(",Mobile,3145728,1048576\r")) << csv[1].toStdString();
    EXPECT_TRUE(csv[2].endsWith(",Manual,,\r"));
    const QByteArray html = ExportMarkedRows(viewer, TExportFormat::Html);
    EXPECT_TRUE(html.contains("<th class=\"n\">Received</th><th class=\"n\">Sent</th>"));
    EXPECT_TRUE(html.contains("<td class=\"n\">3.0 MB</td><td class=\"n\">1.0 MB</td>"));
    // No single session received 4.0 MB, so this can match only the row of sums.
    EXPECT_TRUE(html.contains("<td class=\"n\">4.0 MB</td><td class=\"n\">1.0 MB</td></tr>"));

    // Only the manual session marked: nothing to sum.
    viewer.MarkRows(1, 1);
    EXPECT_TRUE(viewer.EdtReceived.isEmpty());
}

TEST_F(ViewerVolumes, DeletingRowsAndANewLogKeepTheCompanionMatched) {
    Open(true);
    viewer.MarkRows(0, 0);
    dialogs.confirmAnswers = {true};
    viewer.BtnLoeschClick();
    ASSERT_EQ(viewer.viewedLog().Count(), 2);
    EXPECT_EQ(dir.Read(QStringLiteral("morvane.mvv")),
              "Date,LogIn,LogOut,Received,Sent\r\n22-DEC-2026,09:00:00,09:30:00,1048576,0\r\n");
    // The rows moved up by one: the session of 22-DEC was row 2 and is now row 1, still with its
    // own volume, and the Manual one, now row 0, stays blank.
    EXPECT_EQ(viewer.CellText(10, 1), QStringLiteral("1.0 MB"));
    EXPECT_EQ(viewer.CellText(10, 0), QString());

    // A companion left beside a log that is gone is not the new log's.
    dir.Write(QStringLiteral("trip.mvv"), kVolumes);
    prompt.answers = {QStringLiteral("trip")};
    viewer.BtnNewLogfileClick();
    EXPECT_FALSE(dir.Exists(QStringLiteral("trip.mvv")));
    EXPECT_FALSE(viewer.HasVolumes());
}

} // namespace
