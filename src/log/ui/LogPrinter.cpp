/*
 * Prints the laid-out rows through a QPainter and turns each failure into a message for the user.
 * PrintCopies opens the job or jobs, DrawCopy paints one copy page by page, and Finish closes the
 * painter and settles the result. StartFailure looks for the reason when a job does not begin.
 */
#include "log/ui/LogPrinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace morvane {

namespace {

Error NewPageRefused() {
    return Error{
        QCoreApplication::translate("morvane::LogPrinter", "The printer did not take a new page.")};
}

// Needs a begun painter with the print font already set, because the ascent is taken from it. The
// first page is there already, so three pages ask for a new one only twice.
Status DrawCopy(QPrinter &printer, QPainter &painter, const TPrintContent &content) {
    const TPrinterMetrics metrics{printer.resolution(), printer.resolution(), printer.height()};
    const int ascent = QFontMetrics(painter.font(), &printer).ascent();
    const std::vector<TPrintPage> pages = LayoutPrint(content, metrics);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) return NewPageRefused();
        for (const TPrintText &t : pages[i])
            painter.drawText(t.x, t.y + ascent, t.text);
    }
    return {};
}

QFont PrintFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(11);
    font.setStyleHint(QFont::Serif);
    return font;
}

// Why a job could not start: Qt's painter says only that it did not.
Error StartFailure(const QPrinter &printer) {
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        QFile probe(file);
        const bool existed = probe.exists();
        // Append keeps the contents of a file that is already there; WriteOnly alone would empty
        // it. A file that the probe itself created is removed again.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return Error{QStringLiteral("%1: %2").arg(file, probe.errorString())};
        probe.close();
        if (!existed) probe.remove();
        return Error{QCoreApplication::translate("morvane::LogPrinter", "%1 could not be written.")
                         .arg(file)};
    }
    const QString name = printer.printerName();
    if (name.isEmpty())
        return Error{QCoreApplication::translate("morvane::LogPrinter", "No printer is chosen.")};
    return Error{QCoreApplication::translate("morvane::LogPrinter",
                                             "The printer %1 did not start the print job.")
                     .arg(name)};
}

// The job as it ended: Qt reports a printer that failed on the way only in its state.
Status Finish(QPrinter &printer, QPainter &painter, Status drawn) {
    // The painter is ended even after a failed drawing, whose error then takes precedence.
    const bool ended = painter.end();
    if (!drawn) return drawn;
    if (!ended || printer.printerState() == QPrinter::Error)
        return Error{QCoreApplication::translate("morvane::LogPrinter",
                                                 "The print job could not be finished.")};
    return {};
}

} // namespace

Status PrintCopies(QPrinter &printer, const TPrintContent &content, int copies) {
    printer.setDocName(QStringLiteral("Morvane Pro"));
    // The loops below make the copies. If the printer counted them too, three copies would come
    // out as nine.
    printer.setCopyCount(1);
    copies = std::max(copies, 1);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QPainter painter;
        if (!painter.begin(&printer)) return StartFailure(printer);
        painter.setFont(PrintFont());
        Status drawn;
        for (int c = 0; c < copies && drawn; ++c) {
            // DrawCopy starts no page for its first one, so the break between two copies is made
            // here.
            if (c > 0 && !printer.newPage()) drawn = NewPageRefused();
            if (drawn) drawn = DrawCopy(printer, painter, content);
        }
        return Finish(printer, painter, drawn);
    }
    for (int c = 0; c < copies; ++c) {
        QPainter painter;
        if (!painter.begin(&printer)) return StartFailure(printer);
        painter.setFont(PrintFont());
        // DrawCopy runs while the arguments are evaluated, so the drawing is complete before
        // Finish ends the painter. Copies printed before a failure stay printed.
        const Status done = Finish(printer, painter, DrawCopy(printer, painter, content));
        if (!done) return done;
    }
    return {};
}

} // namespace morvane
