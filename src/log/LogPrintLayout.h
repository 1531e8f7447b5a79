#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace morvane {

// What a printout of marked rows shows.
struct TPrintContent {
    QString title;
    // The stored texts of fields 0, 1, 2, 3, 4, 7, 8, 9 of each marked row.
    std::vector<std::array<QString, 8>> rows;
    QString sumLabel;
    QString sumDuration, sumUnits, sumFees;
    QString averageDuration, averageUnits, averageFees;
    // The log has a companion file of volumes: received and sent of each row, their sums and
    // averages, printed after the connection.
    bool hasVolumes = false;
    std::vector<std::array<QString, 2>> volumes;
    QString sumReceived, sumSent, averageReceived, averageSent;
    // A printout shows the heads and labels in the windows' language; the export of the same
    // content stays English, as files do.
    bool translated = false;
};

// One text on a page, its top-left corner in printer dots.
struct TPrintText {
    int x = 0;
    int y = 0;
    QString text;
};
using TPrintPage = std::vector<TPrintText>;

// The printer as the layout needs it.
struct TPrinterMetrics {
    int dpiX = 300;
    int dpiY = 300;
    int pageHeight = 3300; // dots
};

// Positions are given in 1/300 inch: the title at (800, 60), the column heads at 180, a row
// every 60, the sum line 80 below the last row and the average 80 below that; a line that would
// come within 150 of the bottom starts a new page at 60, without title or heads.
std::vector<TPrintPage> LayoutPrint(const TPrintContent &content, const TPrinterMetrics &printer);

// The heads and x positions of the printed columns.
const QStringList &PrintedHeads();
const std::array<int, 8> &PrintedColumnsX();
// The heads and x positions of the volume columns, when there are volumes.
const QStringList &PrintedVolumeHeads();
const std::array<int, 2> &PrintedVolumeColumnsX();

} // namespace morvane
