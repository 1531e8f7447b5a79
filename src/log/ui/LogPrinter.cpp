#include "log/ui/LogPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace morvane {

namespace {

bool DrawCopy(QPrinter &printer, QPainter &painter, const TPrintContent &content) {
    const TPrinterMetrics metrics{printer.resolution(), printer.resolution(), printer.height()};
    const int ascent = QFontMetrics(painter.font(), &printer).ascent();
    const std::vector<TPrintPage> pages = LayoutPrint(content, metrics);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) return false;
        for (const TPrintText &t : pages[i])
            painter.drawText(t.x, t.y + ascent, t.text);
    }
    return true;
}

QFont PrintFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(11);
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace

void PrintCopies(QPrinter &printer, const TPrintContent &content, int copies) {
    printer.setDocName(QStringLiteral("Morvane Pro"));
    printer.setCopyCount(1);
    copies = std::max(copies, 1);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QPainter painter;
        if (!painter.begin(&printer)) return;
        painter.setFont(PrintFont());
        for (int c = 0; c < copies; ++c) {
            if (c > 0 && !printer.newPage()) break;
            if (!DrawCopy(printer, painter, content)) break;
        }
        painter.end();
        return;
    }
    for (int c = 0; c < copies; ++c) {
        QPainter painter;
        if (!painter.begin(&printer)) return;
        painter.setFont(PrintFont());
        DrawCopy(printer, painter, content);
        painter.end();
    }
}

} // namespace morvane
