/*
 * Checks the includes of a source tree against a table of allowed folders kept in a Markdown
 * document. ReadLayerTable turns the rows between two markers into a LayerTable, and
 * LayerViolations walks the tree and tests each quoted include against it. The first folder of a
 * path decides which row applies, while a ui or linux folder further down adds stricter rules of
 * its own. An include gets at most one report, from the first rule it breaks, so the order of the
 * checks decides the wording.
 */
#include "LayerCheck.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace morvane::test {

namespace {

const QString kBegin = QStringLiteral("<!-- layer table -->");
const QString kEnd = QStringLiteral("<!-- end of layer table -->");

// The folder kinds that go to other libraries than the core.
QString KindOf(const QStringList &parts) {
    // Leaves out the first part, the subsystem, and the last, the file name:
    // "mainform/ui/FrmMain.cpp" looks only at "ui", and "log/LogFile.cpp" looks at nothing and so
    // counts as logic.
    for (const QString &p : parts.mid(1, parts.size() - 2))
        if (p == QLatin1String("ui") || p == QLatin1String("linux")) return p;
    return {};
}

// Takes only names in backquotes, so other words in a cell may be written freely.
QStringList Names(const QString &cell) {
    static const QRegularExpression name(QStringLiteral("`([A-Za-z0-9_]+)`"));
    QStringList names;
    for (auto it = name.globalMatch(cell); it.hasNext();) names << it.next().captured(1);
    return names;
}

} // namespace

// error may be null, and it is left untouched on success, so a caller should pass an empty string.
LayerTable ReadLayerTable(const QString &markdown, QString *error) {
    LayerTable table;
    const qsizetype begin = markdown.indexOf(kBegin);
    const qsizetype end = markdown.indexOf(kEnd);
    // A missing end marker gives -1, which is less than begin, so the second test covers it as
    // well as markers in the wrong order.
    if (begin < 0 || end < begin) {
        if (error) *error = QStringLiteral("no layer table between its markers");
        return table;
    }
    const QStringList lines =
        markdown.mid(begin + kBegin.size(), end - begin - kBegin.size()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The outer bars give empty cells at both ends: "| `base` | 0 | |" splits into five, with
        // the folder in cell 1 and the allowed folders in cell 3.
        const QStringList cells = line.split(QLatin1Char('|'));
        // | `folder` | layer | may include |
        if (cells.size() < 5) continue;
        const QStringList folder = Names(cells[1]);
        // Skips the heading and the line of dashes, which have no single name in backquotes.
        if (folder.size() != 1) continue;
        const QString allowed = cells[3];
        if (allowed.contains(QLatin1String("everything"))) table.includesEverything << folder[0];
        QSet<QString> set;
        for (const QString &n : Names(allowed)) set << n;
        // A row that allows nothing is stored too, with an empty set: the key alone marks the
        // folder as known.
        table.mayInclude.insert(folder[0], set);
    }
    if (table.mayInclude.isEmpty() && error) *error = QStringLiteral("the layer table has no rows");
    return table;
}

QStringList LayerViolations(const QString &sourceRoot, const LayerTable &table) {
    // Includes in angle brackets are not matched, nor are lines where a comment sign comes first.
    // The raw string needs its "re" delimiter because the pattern itself contains a bracket
    // followed by a quote.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QStringList found;
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The 1 is for the slash, so sourceRoot must be given without one at its end.
        const QString rel = path.mid(sourceRoot.size() + 1);
        const QStringList parts = rel.split(QLatin1Char('/'));
        const QString folder = parts.first();
        if (parts.size() < 2 || folder == QLatin1String("guard")) continue;
        if (parts.contains(QLatin1String("guard"))) continue; // stand-ins for Qt's own headers
        const QString kind = KindOf(parts);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Reported as a violation, so that a file that could not be checked doesn't pass
            // unnoticed.
            found << QStringLiteral("%1: cannot be read").arg(rel);
            continue;
        }
        int lineNo = 0;
        while (!file.atEnd()) {
            ++lineNo;
            const QString line = QString::fromUtf8(file.readLine());
            const auto m = include.match(line);
            if (!m.hasMatch()) continue;
            const QString target = m.captured(1);
            const QStringList tparts = target.split(QLatin1Char('/'));
            const auto where = QStringLiteral("%1:%2: ").arg(rel).arg(lineNo);
            // Headers made by the build from forms and moc sit beside the file that uses them.
            if (tparts.size() == 1 && (target.startsWith(QLatin1String("ui_")) ||
                                       target.startsWith(QLatin1String("moc_"))))
                continue;
            const QString tfolder = tparts.first();
            // Includes must be written from the source root: a bare "LogFile.h" is reported even
            // if the file lies in the same folder.
            if (tparts.size() < 2 || !table.mayInclude.contains(tfolder)) {
                found << where + QStringLiteral("\"%1\" names no folder of the layer table")
                                     .arg(target);
                continue;
            }
            if (!table.mayInclude.contains(folder)) {
                found << where + QStringLiteral("folder %1 is not in the layer table").arg(folder);
                continue;
            }
            // Comes before the ui/ and linux/ rules, so such a folder is free of those as well.
            if (table.includesEverything.contains(folder)) continue;
            const QString tkind = KindOf(tparts);
            // A folder's own files need no entry in its row.
            if (tfolder != folder && !table.mayInclude[folder].contains(tfolder)) {
                found << where + QStringLiteral("%1 may not include %2 (\"%3\")")
                                     .arg(folder, tfolder, target);
                continue;
            }
            if (tkind.isEmpty()) continue;
            // ui/ and linux/ go to their own libraries: logic never includes them, and a window or
            // a backend uses only its own subsystem's, besides the windows' shared pieces in base.
            const bool sharedWidgets = tfolder == QLatin1String("base") && tkind == QLatin1String("ui");
            if (kind.isEmpty())
                found << where + QStringLiteral("logic may not include a %1/ folder (\"%2\")")
                                     .arg(tkind, target);
            else if (tkind != kind)
                found << where + QStringLiteral("a %1/ file may not include a %2/ folder (\"%3\")")
                                     .arg(kind, tkind, target);
            else if (tfolder != folder && !sharedWidgets)
                found << where + QStringLiteral("another subsystem's %1/ folder (\"%2\")")
                                     .arg(tkind, target);
        }
    }
    found.sort();
    return found;
}

} // namespace morvane::test
