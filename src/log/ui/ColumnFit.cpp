#include "log/ui/ColumnFit.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace morvane {

int FittedColumnWidth(const QTableView &view, int column, const QStringList &texts, int atLeast) {
    int width = std::max(atLeast, view.horizontalHeader()->sectionSizeHint(column));
    // Measured as the item delegate measures a cell, plus the grid line the cell gives up.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    const int grid = view.showGrid() ? 1 : 0;
    for (const QString &text : texts) {
        option.text = text;
        width = std::max(
            width, view.style()
                           ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view)
                           .width() +
                       grid);
    }
    return width;
}

} // namespace morvane
