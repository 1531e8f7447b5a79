// The viewer's block-wise line scan: for any bytes, both forms of it find the lines where the
// plain definition puts them (CR LF, LF or a lone CR) and read each as the field-by-field
// reader does.
#include "FuzzCheck.h"
#include "log/LineScan.h"
#include "log/LogFile.h"

#include <QByteArray>

#include <vector>

using namespace morvane;

namespace {

struct TLine {
    qsizetype start;
    qsizetype length;
    TRecordFigures figures;
};

bool Same(const TRecordFigures &a, const TRecordFigures &b) {
    return a.duration == b.duration && a.units == b.units && a.feeCents == b.feeCents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::vector<TLine> want;
    for (qsizetype p = 0; p < bytes.size();) {
        qsizetype e = p;
        while (e < bytes.size() && bytes[e] != '\r' && bytes[e] != '\n')
            ++e;
        want.push_back(
            {p, e - p, TLogFile::FiguresOfLine(QByteArrayView(bytes).sliced(p, e - p))});
        if (e == bytes.size()) break;
        p = e + 1;
        if (bytes[e] == '\r' && p < bytes.size() && bytes[p] == '\n') ++p;
    }
    // Readable past the end, as the mapped log is.
    const QByteArray padded = bytes + QByteArray(linescan::kOverRead, '"');
    for (const auto classifier : {linescan::TClassifier::Best, linescan::TClassifier::Baseline}) {
        size_t i = 0;
        linescan::ForEachLine(
            padded.constData(), bytes.size(), classifier,
            [&](qsizetype start, qsizetype length, const TRecordFigures &f, bool) {
                FUZZ_CHECK(i < want.size());
                FUZZ_CHECK(start == want[i].start && length == want[i].length);
                FUZZ_CHECK(Same(f, want[i].figures));
                ++i;
            });
        FUZZ_CHECK(i == want.size());
    }
    return 0;
}
