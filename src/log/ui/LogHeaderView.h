#pragma once

#include <QHeaderView>

namespace morvane {

// The list's column heads. Qt's own header asks the selection, for every head it paints, whether
// the whole column is selected, which walks every row: with a million marked rows that is most
// of the opening. Heads here show no selection, so they never ask.
class TLogHeaderView : public QHeaderView {
    Q_OBJECT
  public:
    explicit TLogHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

  protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int section) const override;
};

} // namespace morvane
