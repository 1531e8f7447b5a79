#pragma once

#include "base/Result.h"
#include "log/LogPrintLayout.h"

class QPrinter;

namespace morvane {

// Prints the marked rows: "Times New Roman", 11 points, each text's top-left corner where the
// layout puts it. Every copy is a print job of its own, titled "Morvane Pro"; printed to a file,
// the copies follow one another in that file, so that none replaces the one before. A job that
// cannot start or finish ends the printing, with the reason.
Status PrintCopies(QPrinter &printer, const TPrintContent &content, int copies);

} // namespace morvane
