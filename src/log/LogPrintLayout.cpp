/*
 * Lays out a log printout as pages of positioned texts, worked out from the content's strings and
 * the printer's measures. LayoutPrint moves one y down the page in 1/300 inch, checks before each
 * row, the sum and the average whether the line still fits, and passes the texts to put, which
 * converts to dots and appends to the last page. The accessors give the same column positions,
 * with the heads in English.
 */
#include "log/LogPrintLayout.h"

#include <QCoreApplication>

namespace morvane {

namespace {
constexpr std::array<int, 8> kX = {250, 370, 630, 870, 1110, 1340, 1440, 1600};
// Right of the connection's 20 characters, within a page of 8 inches.
constexpr std::array<int, 2> kVolumeX = {2050, 2300};
// The printed heads, in a context of their own: a column on paper is narrower than in the list.
constexpr std::array<const char *, 8> kHeads = {
    QT_TRANSLATE_NOOP("morvane::LogPrint", "WD"),
    QT_TRANSLATE_NOOP("morvane::LogPrint", "Date"),
    QT_TRANSLATE_NOOP("morvane::LogPrint", "LogIn"),
    QT_TRANSLATE_NOOP("morvane::LogPrint", "LogOut"),
    QT_TRANSLATE_NOOP("morvane::LogPrint", "Duration"),
    QT_TRANSLATE_NOOP("morvane::LogPrint", "Units"),
    QT_TRANSLATE_NOOP("morvane::LogPrint", "Fees"),
    QT_TRANSLATE_NOOP("morvane::LogPrint", "Connection")};
constexpr std::array<const char *, 2> kVolumeHeads = {
    QT_TRANSLATE_NOOP("morvane::LogPrint", "Received"),
    QT_TRANSLATE_NOOP("morvane::LogPrint", "Sent")};
} // namespace

const QStringList &PrintedHeads() {
    // Spells the texts of kHeads again, untranslated; a column changed here has to change in
    // kHeads and kX too, which are paired by index.
    static const QStringList heads = {QStringLiteral("WD"),       QStringLiteral("Date"),
                                      QStringLiteral("LogIn"),    QStringLiteral("LogOut"),
                                      QStringLiteral("Duration"), QStringLiteral("Units"),
                                      QStringLiteral("Fees"),     QStringLiteral("Connection")};
    return heads;
}

const std::array<int, 8> &PrintedColumnsX() { return kX; }

const QStringList &PrintedVolumeHeads() {
    static const QStringList heads = {QStringLiteral("Received"), QStringLiteral("Sent")};
    return heads;
}

const std::array<int, 2> &PrintedVolumeColumnsX() { return kVolumeX; }

std::vector<TPrintPage> LayoutPrint(const TPrintContent &content, const TPrinterMetrics &printer) {
    // At 600 dpi the factor is 2, so x 250 becomes dot 500; a fraction of a dot is cut off.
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
        // At 300 dpi and 3300 dots the lowest line allowed is 3150: the 49th row at 3120 fits, the
        // 50th would stand at 3180 and opens a new page at y 60.
        if (dotsY(y) > printer.pageHeight - dotsY(150)) {
            pages.emplace_back();
            y = 60;
        }
    };
    const auto shown = [&content](const char *english) {
        return content.translated ? QCoreApplication::translate("morvane::LogPrint", english)
                                  : QString::fromLatin1(english);
    };
    put(800, 60, content.title);
    for (size_t c = 0; c < 8; ++c)
        put(kX[c], y, shown(kHeads[c]));
    if (content.hasVolumes)
        for (size_t c = 0; c < 2; ++c)
            put(kVolumeX[c], y, shown(kVolumeHeads[c]));
    for (size_t r = 0; r < content.rows.size(); ++r) {
        y += 60;
        checkPageBreak();
        for (size_t c = 0; c < 8; ++c)
            put(kX[c], y, content.rows[r][c]);
        // Rows beyond the end of volumes keep these two columns blank.
        if (content.hasVolumes && r < content.volumes.size())
            for (size_t c = 0; c < 2; ++c)
                put(kVolumeX[c], y, content.volumes[r][c]);
    }
    y += 80;
    // Sum and average are checked separately: after a last row at 3000 the sum stands at 3080,
    // while the average, due at 3160, goes to the next page.
    checkPageBreak();
    // The fixed x values here are those of Date, Duration, Units and Fees in kX; moving a column
    // there means moving it here.
    put(370, y, content.sumLabel);
    put(1110, y, content.sumDuration);
    put(1340, y, content.sumUnits);
    put(1440, y, content.sumFees);
    if (content.hasVolumes) {
        put(kVolumeX[0], y, content.sumReceived);
        put(kVolumeX[1], y, content.sumSent);
    }
    y += 80;
    checkPageBreak();
    put(370, y, shown(QT_TRANSLATE_NOOP("morvane::LogPrint", "Average:")));
    put(1110, y, content.averageDuration);
    put(1340, y, content.averageUnits);
    put(1440, y, content.averageFees);
    if (content.hasVolumes) {
        put(kVolumeX[0], y, content.averageReceived);
        put(kVolumeX[1], y, content.averageSent);
    }
    return pages;
}

} // namespace morvane
