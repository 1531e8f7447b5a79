#pragma once

#include "log/LogFile.h"
#include "log/RowIndex.h"
#include "log/RowTotals.h"

#include <QtGlobal>

#include <functional>
#include <vector>

namespace morvane::linescan {

// Where each row starts, from the start of the file.
using TRowStarts = TRowIndex;

// What indexing a stretch of a log gives.
struct TIndexPart {
    TRowStarts starts;
    TRowTotals totals;
    TRecordFigures last;    // the figures of the stretch's last row
    qint64 headerEnd = -1;  // where the line after the header starts, when the header ends
    qint64 carefulRows = 0; // rows the quick reading could not take
};

// Bit i set: an odd number of bits set at or below i. Of a mask of quotes: the bytes inside a
// quoted stretch, and each opening quote.
inline quint64 PrefixXor(quint64 x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

// Bytes that must be readable past the end of what is scanned.
constexpr qsizetype kOverRead = 64;

// Indexes and totals the lines of base from `from` up to `to` (a line start or the end of the
// file) in one pass over 64-byte blocks: the line ends, the commas outside quotes and anything the
// quick reading cannot take are found for a whole block at once, and only the number fields are
// looked at byte by byte. Lines end at CR LF, LF or a lone CR; a last line without a line end is a
// line too; with header, the first line is the header and no row. Each row's figures are those
// TLogFile::FiguresOfLine gives: a line the quick reading cannot take is read by it. The rows'
// starts are appended to part.starts, which the caller may have sized.
void IndexLines(const char *base, const char *from, const char *to, bool header, TIndexPart &part);

// Which block classifier to use: the widest the processor has, or the one every x86-64 has.
enum class TClassifier { Best, Baseline };

// Every line of data (no header) with its start, length without the line end, figures, and
// whether the quick reading took it, as IndexLines reads them; for comparing with the
// field-by-field reader.
void ForEachLine(
    const char *data, qsizetype size, TClassifier classifier,
    const std::function<void(qsizetype, qsizetype, const TRecordFigures &, bool)> &each);

} // namespace morvane::linescan
