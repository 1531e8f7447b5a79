/*
 * Feeds the viewer's list from TLogViewer: row count, texts and captions are fetched when the view
 * asks for them. data keeps the texts of one row at a time, and EndReset must follow a reload, or
 * the cached row would still show the old log.
 */
#include "log/LogTableModel.h"

#include "base/Shown.h"
#include "log/LogViewer.h"

namespace morvane {

TLogTableModel::TLogTableModel(const TLogViewer &viewer, QObject *parent)
    : QAbstractTableModel(parent), viewer_(viewer) {}

int TLogTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : viewer_.viewedLog().Count();
}

int TLogTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : viewer_.ColumnCount();
}

// Text columns stand left; the default also puts the volume columns, 10 and 11, to the right.
Qt::Alignment TLogTableModel::ColumnAlignment(int column) {
    switch (column) {
    case 0:
    case 5:
    case 6:
    case 9:
        return Qt::AlignLeft | Qt::AlignVCenter;
    default:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
}

QVariant TLogTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= viewer_.viewedLog().Count()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ColumnAlignment(index.column()));
    if (role != Qt::DisplayRole) return {};
    if (cachedRow_ != index.row()) {
        for (int c = 0; c < viewer_.ColumnCount(); ++c)
            cached_[static_cast<size_t>(c)] = viewer_.CellText(c, index.row(), kCellChars);
        cachedRow_ = index.row();
        // Asked after the row's fields were fetched, since fetching is what meets a cut. The flag
        // and cachedRow_ are set before the call, so a repaint from within logCutShort neither
        // reports again nor formats the row again.
        if (!cutToldOf_ && viewer_.viewedLog().CutShort() && logCutShort) {
            cutToldOf_ = true;
            logCutShort();
        }
    }
    return cached_[static_cast<size_t>(index.column())];
}

QVariant TLogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= viewer_.ColumnCount()) return {};
    if (role == Qt::DisplayRole)
        return ShownText(
            section < TLogViewer::kColumns
                ? TLogViewer::kCaptions[static_cast<size_t>(section)]
                : TLogViewer::kVolumeCaptions[static_cast<size_t>(section - TLogViewer::kColumns)]);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ColumnAlignment(section));
    return {};
}

} // namespace morvane
