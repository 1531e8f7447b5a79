/*
 * Fills in the style option that a column head is painted from. The override replaces the base
 * version without calling it, so everything the style should know about a head has to be set here;
 * the values come from the model and the widget, none from the selection.
 */
#include "log/ui/LogHeaderView.h"

#include <QStyleOptionHeader>

namespace morvane {

TLogHeaderView::TLogHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent) {
    setHighlightSections(false);
}

void TLogHeaderView::initStyleOptionForIndex(QStyleOptionHeader *option, int section) const {
    // Without a model there are no texts to ask for, so the option stays as the caller passed it.
    if (option == nullptr || model() == nullptr) return;
    if (isEnabled()) option->state |= QStyle::State_Enabled;
    if (window()->isActiveWindow()) option->state |= QStyle::State_Active;
    option->section = section;
    const QVariant alignment = model()->headerData(section, orientation(), Qt::TextAlignmentRole);
    option->textAlignment =
        alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
    option->iconAlignment = Qt::AlignVCenter;
    option->text = model()->headerData(section, orientation(), Qt::DisplayRole).toString();
    option->orientation = orientation();

    // Where the head stands among the shown ones; a handful of columns, so looked at each time.
    int firstShown = -1;
    int lastShown = -1;
    // Goes by visual position, because moved columns make it differ from the logical index. With
    // four columns and the leftmost hidden, firstShown is 1 and lastShown 3, so the second column
    // is painted as the beginning.
    for (int v = 0; v < count(); ++v) {
        if (isSectionHidden(logicalIndex(v))) continue;
        if (firstShown < 0) firstShown = v;
        lastShown = v;
    }
    const int visual = visualIndex(section);
    const bool first = visual == firstShown;
    const bool last = visual == lastShown;
    option->position = first && last ? QStyleOptionHeader::OnlyOneSection
                       : first       ? QStyleOptionHeader::Beginning
                       : last        ? QStyleOptionHeader::End
                                     : QStyleOptionHeader::Middle;
    option->selectedPosition = QStyleOptionHeader::NotAdjacent;
}

} // namespace morvane
