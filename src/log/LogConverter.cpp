#include "log/LogConverter.h"

#include "log/DurableFile.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace morvane {

namespace {

struct Column {
    int position; // 1-based
    int width;
};
// The fixed columns of the older layout, in the order of the record's fields.
constexpr std::array<Column, 10> kColumns = {
    {{1, 3}, {5, 10}, {16, 8}, {25, 8}, {34, 8}, {43, 1}, {45, 1}, {47, 3}, {51, 6}, {58, 20}}};
// Provider, tariff, fees and connection are quoted in every record.
constexpr std::array<bool, 10> kQuoted = {false, false, false, false, false,
                                          true,  true,  false, true,  true};

// The fourth character is the blank after the weekday column. A comma or a double quote before
// it belongs to the comma layout (a record with a short or empty first field, a quoted one):
// such a line was converted already, or never was a fixed-column line.
bool IsOldLayout(const QByteArray &line) {
    if (line.size() < 4 || line[3] != ' ') return false;
    for (int i = 0; i < 3; ++i)
        if (line[i] == ',' || line[i] == '"') return false;
    return true;
}

QByteArray TrimBlanksAndTabs(QByteArray field) {
    // The blanks were the columns' padding, not part of the values.
    qsizetype b = 0, e = field.size();
    while (b < e && (field[b] == ' ' || field[b] == '\t'))
        ++b;
    while (e > b && (field[e - 1] == ' ' || field[e - 1] == '\t'))
        --e;
    return field.mid(b, e - b);
}

// An unquoted field must not hold what would split it or start a quoted field.
bool NeedsQuotes(const QByteArray &field) {
    for (const char c : field)
        if (c == ',' || c == '"' || static_cast<unsigned char>(c) <= 32) return true;
    return false;
}

QByteArray Quote(QByteArray field) {
    field.replace("\"", "\"\"");
    return '"' + field + '"';
}

} // namespace

QByteArray ConvertOldLine(const QByteArray &line) {
    if (!IsOldLayout(line)) return line;
    QByteArray out;
    for (size_t i = 0; i < kColumns.size(); ++i) {
        QByteArray field = TrimBlanksAndTabs(line.mid(kColumns[i].position - 1, kColumns[i].width));
        if (i > 0) out += ',';
        out += kQuoted[i] || NeedsQuotes(field) ? Quote(field) : field;
    }
    return out;
}

QByteArray ConvertOldLogText(const QByteArray &text) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    qsizetype p = 0;
    bool first = true;
    while (p < text.size()) {
        qsizetype end = p;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < text.size() && text[next] == '\r') ++next;
        if (next < text.size() && text[next] == '\n' && (next == end || text[next - 1] == '\r'))
            ++next;
        const QByteArray line = text.mid(p, end - p);
        out += first ? line : ConvertOldLine(line);
        first = false;
        if (next > end) out += "\r\n";
        p = next;
    }
    return out;
}

QStringList ConvertOldLogFiles(const QString &folder, int *rewritten) {
    QStringList errors;
    if (rewritten) *rewritten = 0;
    const QString work = QDir(folder).filePath(QStringLiteral("Temp.TMP"));
    const QFileInfoList logs = QDir(folder).entryInfoList(
        {QStringLiteral("*.mvl")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &log : logs) {
        const QString path = log.absoluteFilePath();
        Result<QByteArray> text = durable::ReadAll(path);
        if (!text) {
            errors << text.error();
            continue;
        }
        const QByteArray converted = ConvertOldLogText(text.value());
        if (converted == text.value()) continue; // nothing to convert: the log is left untouched
        // The old log is replaced only by a complete copy on disk.
        Status s = durable::Replace(work, converted);
        if (s) s = durable::Rename(work, path);
        if (!s) {
            (void)durable::Remove(work);
            errors << s.error();
        } else if (rewritten) {
            ++*rewritten;
        }
    }
    return errors;
}

} // namespace morvane
