#pragma once

#include <QStringList>

class QTableView;

namespace morvane {

// The width that shows the column's heading and each of texts whole in the view's font and
// style, and never less than atLeast.
int FittedColumnWidth(const QTableView &view, int column, const QStringList &texts, int atLeast);

} // namespace morvane
