#include "log/LogPrintLayout.h"

namespace morvane {

namespace {
constexpr std::array<int, 8> kX = {250, 370, 630, 870, 1110, 1340, 1440, 1600};
} // namespace

const QStringList &PrintedHeads() {
    static const QStringList heads = {QStringLiteral("WD"),       QStringLiteral("Date"),
                                      QStringLiteral("LogIn"),    QStringLiteral("LogOut"),
                                      QStringLiteral("Duration"), QStringLiteral("Units"),
                                      QStringLiteral("Fees"),     QStringLiteral("Connection")};
    return heads;
}

const std::array<int, 8> &PrintedColumnsX() { return kX; }

std::vector<TPrintPage> LayoutPrint(const TPrintContent &content, const TPrinterMetrics &printer) {
    const double sx = printer.dpiX / 300.0;
    const double sy = printer.dpiY / 300.0;
    const auto dotsX = [sx](int x) { return static_cast<int>(x * sx); };
    const auto dotsY = [sy](int y) { return static_cast<int>(y * sy); };
    std::vector<TPrintPage> pages(1);
    const auto put = [&](int x, int y, const QString &text) {
        pages.back().push_back({dotsX(x), dotsY(y), text});
    };
    int y = 180;
    const auto checkPageBreak = [&] {
        if (dotsY(y) > printer.pageHeight - dotsY(150)) {
            pages.emplace_back();
            y = 60;
        }
    };
    put(800, 60, content.title);
    for (int c = 0; c < 8; ++c)
        put(kX[static_cast<size_t>(c)], y, PrintedHeads()[c]);
    for (const auto &row : content.rows) {
        y += 60;
        checkPageBreak();
        for (size_t c = 0; c < 8; ++c)
            put(kX[c], y, row[c]);
    }
    y += 80;
    checkPageBreak();
    put(370, y, content.sumLabel);
    put(1110, y, content.sumDuration);
    put(1340, y, content.sumUnits);
    put(1440, y, content.sumFees);
    y += 80;
    checkPageBreak();
    put(370, y, QStringLiteral("Average:"));
    put(1110, y, content.averageDuration);
    put(1340, y, content.averageUnits);
    put(1440, y, content.averageFees);
    return pages;
}

} // namespace morvane
