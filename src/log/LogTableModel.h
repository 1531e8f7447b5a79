#pragma once

#include <QAbstractTableModel>

#include <array>
#include <functional>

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
        cutToldOf_ = false;
        endResetModel();
    }
    // Another program cut the log short since it was loaded: once a load, from the first cell
    // that meets the cut.
    std::function<void()> logCutShort;

    static Qt::Alignment ColumnAlignment(int column);
    // What a cell shows of its text at most: laying out a field of megabytes would hold the
    // window for seconds. The clipboard, printing and export take the whole text.
    static constexpr qsizetype kCellChars = 1000;

  private:
    const TLogViewer &viewer_;
    // The view asks for a row's cells one after another: the row is formatted once.
    mutable int cachedRow_ = -1;
    mutable std::array<QString, 12> cached_; // the ten columns, received and sent
    mutable bool cutToldOf_ = false;
};

} // namespace morvane
