#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace morvane::test {

// Which folders under src/ each folder may include, as the architecture document's layer table
// states it. A folder may always include itself.
struct LayerTable {
    QMap<QString, QSet<QString>> mayInclude;
    QSet<QString> includesEverything; // the executable's wiring
};

// Reads the table between the document's layer-table markers; empty on a missing table.
LayerTable ReadLayerTable(const QString &markdown, QString *error);

// Every #include "..." under sourceRoot that the table forbids, as "file:line: reason", sorted.
QStringList LayerViolations(const QString &sourceRoot, const LayerTable &table);

} // namespace morvane::test
