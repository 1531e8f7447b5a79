// The INI reader and writer: any bytes parse; a written document reads back as it was written;
// edits keep the document writable and readable.
#include "FuzzCheck.h"
#include "platform/ProfileFile.h"

#include <QByteArray>

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TProfileDocument doc = TProfileDocument::Parse(bytes);
    const TFormatSettings formats = TFormatSettings::DeDe();
    for (const QString &section : doc.SectionNames()) {
        for (const TProfileEntry &e : doc.SectionLines(section)) {
            FUZZ_CHECK(doc.ReadString(section, e.key, QString()).size() <=
                       TProfileDocument::kMaxValueLength);
            (void)doc.ReadInteger(section, e.key, 0);
            (void)doc.ReadFloat(section, e.key, 0.0, formats);
            (void)doc.ReadDate(section, e.key, QDate(), formats);
        }
    }
    const QByteArray written = doc.Serialize();
    FUZZ_CHECK(TProfileDocument::Parse(written).Serialize() == written);

    // An edit named by the input's own first section and key, then written and read again.
    const QStringList sections = doc.SectionNames();
    const QString section = sections.isEmpty() ? QStringLiteral("S") : sections.first();
    doc.WriteInteger(section, QStringLiteral("FuzzKey"), 42);
    doc.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Text"), QStringLiteral("a=b;c"));
    const TProfileDocument again = TProfileDocument::Parse(doc.Serialize());
    FUZZ_CHECK(again.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Text"), QString()) ==
               QStringLiteral("a=b;c"));
    doc.EraseSection(section);
    FUZZ_CHECK(
        !TProfileDocument::Parse(doc.Serialize()).HasKey(section, QStringLiteral("FuzzKey")));
    return 0;
}
