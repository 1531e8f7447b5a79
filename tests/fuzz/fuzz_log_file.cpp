// The log loader and its field functions: any file loads, and every line gives its fields,
// display texts and figures; a field written quoted reads back as it was.
#include "FuzzCheck.h"
#include "log/LogFields.h"
#include "log/LogFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace morvane;

namespace {
const QTemporaryDir &Folder() {
    static const QTemporaryDir dir;
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString path = Folder().filePath(QStringLiteral("fuzz.mvl"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }
    TLogFile log(TFormatSettings::DeDe());
    if (!log.Create(path)) return 0;
    FUZZ_CHECK(log.LastCompleteIndex() < log.Count());
    for (int i = 0; i < log.Count(); ++i) {
        const QByteArrayView line = log.LineBytes(i);
        std::vector<logfields::RawField> raw(static_cast<size_t>(line.size()) + 1);
        const int n = logfields::Split(line, raw.data(), static_cast<int>(raw.size()));
        FUZZ_CHECK(n >= 0 && n <= line.size() + 1);
        for (int f = 0; f <= 10; ++f)
            (void)log.Field(f, i);
        for (int c = 0; c < 10; ++c)
            (void)log.FieldText(c, i);
        const TRecordFigures figures = log.RecordFigures(i);
        FUZZ_CHECK(figures.feeCents >= 0);
        (void)TLogFile::ParseDate(log.Line(i));
        (void)logfields::ParseInt(line);
        (void)logfields::DigitsOnly(line);
    }
    // A name of any bytes survives quoting and splitting.
    const QString name = QString::fromLatin1(bytes.left(64));
    const QByteArray quoted = (QStringLiteral("1,") + TLogFile::Quoted(name)).toLatin1();
    std::vector<logfields::RawField> raw(static_cast<size_t>(quoted.size()) + 1);
    const int n = logfields::Split(quoted, raw.data(), static_cast<int>(raw.size()));
    FUZZ_CHECK(n >= 2);
    FUZZ_CHECK(raw[1].Value() == name.toLatin1());
    return 0;
}
