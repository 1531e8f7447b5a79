#pragma once

#include <QAbstractTableModel>

#include <array>

namespace morvane {

class TLogViewer;

// The viewer's list as a view over the loaded log: a cell is split and formatted only when it is
// painted, so a log of many years costs no more than its screenful of rows.
class TLogTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TLogTableModel(const TLogViewer &viewer, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Around a reload of the log.
    void BeginReset() { beginResetModel(); }
    void EndReset() {
        cachedRow_ = -1;
        endResetModel();
    }

    static Qt::Alignment ColumnAlignment(int column);

  private:
    const TLogViewer &viewer_;
    // The view asks for a row's cells one after another: the row is formatted once.
    mutable int cachedRow_ = -1;
    mutable std::array<QString, 12> cached_; // the ten columns, received and sent
};

} // namespace morvane
